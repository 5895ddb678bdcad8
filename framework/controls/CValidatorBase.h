#pragma once
#include <initializer_list>
#include <string>
#include <utility>

#include "framework/controls/IValidator.h"

class ITextResource;

// What the three range validators share: the text resource their messages come from and the message of
// the last refusal.
class CValidatorBase : public IValidator {
public:
    explicit CValidatorBase(ITextResource* textResource) noexcept : textResource_(textResource) {}
    std::wstring GetErrorText() override { return errorText_; }
    ITextResource* GetTextResource() const noexcept { return textResource_; }

protected:
    using Placeholder = std::pair<const wchar_t*, std::wstring>;
    void Accept() { errorText_.clear(); }
    // Sets the message to numbered text textId with each placeholder's first occurrence filled; empty
    // without a text resource. Answers false.
    bool Refuse(int textId, std::initializer_list<Placeholder> placeholders);
    // Judges a whole number against inclusive bounds and a positive step, reading it with parse and writing
    // the bounds into the message with format. Only the validators' own source instantiates it.
    template <class Number, class Parse, class Format>
    bool ValidateWhole(std::wstring_view value, Number min, Number max, Number step, Parse parse,
                       Format format);

private:
    ITextResource* textResource_;
    std::wstring errorText_;
};
