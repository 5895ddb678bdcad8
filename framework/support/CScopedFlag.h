#pragma once

// Holds a flag true while a scope runs. Leaving the scope makes it false, whatever it was before, so an
// inner scope clears it for an outer one too.
class CScopedFlag {
public:
    explicit CScopedFlag(bool* flag) noexcept : flag_(flag) { *flag_ = true; }
    ~CScopedFlag() { *flag_ = false; }
    CScopedFlag(const CScopedFlag&) = delete;
    CScopedFlag& operator=(const CScopedFlag&) = delete;

private:
    bool* flag_;
};
