#pragma once
#include <string>
#include <utility>

// One entry of a drop-down list: the caption the user sees and the tag that is the value it stands for.
// The default entry of a list (answered for any index outside it) carries the empty flag.
class CChoice {
public:
    explicit CChoice(bool empty = false) : empty_(empty) {}
    CChoice(std::wstring caption, std::wstring tag, int value = 0)
        : value_(value), caption_(std::move(caption)), tag_(std::move(tag)) {}

    int GetValue() const noexcept { return value_; }
    std::wstring GetCaption() const { return caption_; }
    std::wstring GetTag() const { return tag_; }
    bool IsEmpty() const noexcept { return empty_; }

    const std::wstring& Caption() const noexcept { return caption_; }
    const std::wstring& Tag() const noexcept { return tag_; }

private:
    int value_ = 0;
    std::wstring caption_;
    std::wstring tag_;
    bool empty_ = false;
};
