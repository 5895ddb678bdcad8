#pragma once
#include <optional>
#include <string>

#include "diagnosis/controls/CNumericInputFilter.h"
#include "framework/controls/CFdtTextControl.h"

// A text control whose edit lets through only keystrokes that keep the text on its way to a number of the
// field's value type, edit format and range. A hexadecimal field is typed in hex but commits decimal text.
// Pasted text and text from the data skip the filter; the commit judges it.
class CFdtNumericControl : public CFdtTextControl {
public:
    using CFdtTextControl::CFdtTextControl;

    std::wstring GetTypeName() override { return L"FdtNumericControl"; }
    // The text control's data, with the value trimmed (and written back trimmed into the node), then the
    // value type, edit format and bounds, and the status judged under them. A bound that does not read
    // raises after the rest took effect.
    void ApplyControlData(IXMLDOMNode* node) override;

    void SetValueType(const std::wstring& name) { filter_.SetValueType(name); }
    void SetEditFormat(const std::wstring& format) { filter_.SetEditFormat(format); }
    const CNumericInputFilter& GetFilter() const noexcept { return filter_; }

protected:
    win::Result OnMessage(const win::Message& message) override;
    // Whether the character may go on to the edit.
    bool OnChar(wchar_t c);

    // The shown text as the set event carries it (decimal text under a hexadecimal format), refused when it
    // is no number of the field or lies outside its bounds.
    Verdict JudgeText() override;

private:
    struct StatusAfterRules {
        CFdtNumericControl& control;
        ~StatusAfterRules();
    };
    std::wstring NumberedText(int textId) const;

    CNumericInputFilter filter_;
};
