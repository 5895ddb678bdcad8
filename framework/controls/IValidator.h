#pragma once
#include <string>
#include <string_view>

// Checks a control's value before its set event is raised, and words the reason when it refuses it.
class IValidator {
public:
    virtual ~IValidator() = default;
    // Judges a value as its text; a number is given as its decimal text.
    virtual bool Validate(std::wstring_view value) = 0;
    virtual std::wstring GetErrorText() = 0;
};
