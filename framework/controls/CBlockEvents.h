#pragma once

// Blocks a control's own events while it updates itself. At the end the flag is false, not what it was.
class CBlockEvents {
public:
    explicit CBlockEvents(bool* flag) noexcept : flag_(flag) { *flag_ = true; }
    virtual ~CBlockEvents() { *flag_ = false; }
    CBlockEvents(const CBlockEvents&) = delete;
    CBlockEvents& operator=(const CBlockEvents&) = delete;

private:
    bool* flag_;
};
