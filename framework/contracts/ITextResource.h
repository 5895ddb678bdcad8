#pragma once
#include <string>

// User-visible texts by key, or by TextId number.
class ITextResource {
public:
    virtual ~ITextResource() = default;
    virtual std::wstring GetTextByKey(const std::wstring& key) = 0;
    virtual std::wstring GetTextById(int id) = 0;
};
