#pragma once

// Sets a flag for the lifetime of a scope. At the end the flag is false, not what it was before, so a
// nested scope clears it for the outer one too.
class CAutoFlag {
public:
    explicit CAutoFlag(bool* flag) noexcept : flag_(flag) { *flag_ = true; }
    virtual ~CAutoFlag() { *flag_ = false; }
    CAutoFlag(const CAutoFlag&) = delete;
    CAutoFlag& operator=(const CAutoFlag&) = delete;

private:
    bool* flag_;
};
