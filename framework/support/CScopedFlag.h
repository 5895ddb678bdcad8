#pragma once

// Sets a flag for the lifetime of a scope. At the end the flag is false, not what it was before, so a
// nested scope clears it for the outer one too.
class CScopedFlag {
public:
    explicit CScopedFlag(bool* flag) noexcept : flag_(flag) { *flag_ = true; }
    ~CScopedFlag() { *flag_ = false; }
    CScopedFlag(const CScopedFlag&) = delete;
    CScopedFlag& operator=(const CScopedFlag&) = delete;

private:
    bool* flag_;
};
