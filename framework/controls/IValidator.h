#pragma once
#include <oaidl.h>

#include <string>

// Checks a control's value before its set event is raised, and words the reason when it refuses it.
class IValidator {
public:
    virtual ~IValidator() = default;
    // The value is judged as its text: a string as it is, a number as its decimal text.
    virtual bool Validate(const VARIANT& value) = 0;
    virtual std::wstring GetErrorText() = 0;
};
