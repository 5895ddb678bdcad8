#include "diagnosis/controls/CFdtNumericControl.h"

#include "framework/contracts/ITextResource.h"
#include "framework/contracts/IUIController.h"
#include "framework/contracts/TextId.h"
#include "framework/contracts/UIEvents.h"
#include "framework/controls/CValidatorFactory.h"
#include "framework/controls/ElementReader.h"
#include "framework/support/Conversions.h"
#include "framework/support/Strings.h"
#include "framework/support/Xml.h"
#include "platform/core/Guard.h"

namespace {

constexpr int kHexadecimal = 16;
constexpr wchar_t kWhiteSpace[] = L" \t\r\n\v\f";

std::wstring Trimmed(const std::wstring& text) {
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::wstring::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

constexpr double kLargestHexadecimal = 4294967295.0;

// A bound as the field shows numbers, for the message of a refused value.
std::wstring BoundText(double bound, bool hexadecimal) {
    if (hexadecimal && bound >= 0 && bound <= kLargestHexadecimal) {
        wchar_t text[16]{};
        swprintf(text, 16, L"%lX", static_cast<unsigned long>(bound));
        return text;
    }
    return FormatDouble(bound);
}

}  // namespace

void CFdtNumericControl::ApplyControlData(IXMLDOMNode* node) {
    const ElementReader reader(node);
    // The node itself carries the trimmed value from here on, so the edit always takes one.
    SetXmlAttribute(node, L"", L"value", Trimmed(reader.Text(L"value")));
    CFdtTextControl::ApplyControlData(node);
    // The status is judged again under the new rules, also when a bound that does not read ends this.
    const StatusAfterRules rejudge{*this};
    if (const std::wstring type = reader.Text(L"valueType"); !type.empty()) {
        filter_.SetValueType(type);
    }
    if (const std::wstring format = reader.Text(L"editFormat"); !format.empty()) {
        filter_.SetEditFormat(format);
    }
    if (const std::wstring min = reader.Text(L"min"); !min.empty()) {
        filter_.SetLowerBound(filter_.ParseBound(min));
    }
    if (const std::wstring max = reader.Text(L"max"); !max.empty()) {
        filter_.SetUpperBound(filter_.ParseBound(max));
    }
}

CFdtNumericControl::StatusAfterRules::~StatusAfterRules() {
    platform::DropErrors([&] { control.UpdateStatus(); });
}

std::wstring CFdtNumericControl::NumberedText(int textId) const {
    ITextResource* texts = controller_ != nullptr ? controller_->GetTextResource() : nullptr;
    if (texts == nullptr) {
        texts = CValidatorFactory::GetInstance().GetTextResource();
    }
    return texts != nullptr ? texts->GetTextById(textId) : std::wstring();
}

CFdtNumericControl::Verdict CFdtNumericControl::JudgeText() {
    Verdict verdict{ReadWindowText(Hwnd()), std::nullopt};
    const bool hexadecimal = filter_.GetFormatKind() == NumericKind::Hexadecimal;
    std::optional<double> value;
    if (hexadecimal) {
        unsigned long number = 0;
        if (!platform::DropErrors([&] { number = ParseULong(verdict.text, kHexadecimal); })) {
            // No decimal text can stand for it: it goes as typed and is refused.
            verdict.refusal = NumberedText(kTextNotWholeNumber);
            errorText_ = *verdict.refusal;
            return verdict;
        }
        verdict.text = FormatULong(number);
        value = static_cast<double>(number);
    } else {
        platform::DropErrors([&] { value = ParseDouble(verdict.text); });
    }
    // The validator judges the text that is sent.
    if (validator_ != nullptr) {
        if (!validator_->Validate(verdict.text)) {
            verdict.refusal = validator_->GetErrorText();
        }
    }
    // Typing lets a number on its way below the range through; if it is still outside at the end it is
    // refused.
    if (!verdict.refusal && value && !filter_.IsWithinBounds(*value)) {
        std::wstring message = NumberedText(kTextNumericRange);
        message = ReplaceFirst(message, L"{min}", BoundText(filter_.GetLowerBound(), hexadecimal));
        message = ReplaceFirst(message, L"{max}", BoundText(filter_.GetUpperBound(), hexadecimal));
        verdict.refusal = std::move(message);
    }
    errorText_ = verdict.refusal.value_or(std::wstring());
    return verdict;
}

bool CFdtNumericControl::OnChar(wchar_t c) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(Hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return filter_.Accepts(ReadWindowText(Hwnd()), start, end, c);
}

win::Result CFdtNumericControl::OnMessage(const win::Message& message) {
    switch (message.id) {
        case WM_CHAR:
            if (!OnChar(static_cast<wchar_t>(LOWORD(message.wParam)))) {
                // The edit never sees it; the user hears it refused, as an edit control answers a character
                // it does not take.
                MessageBeep(MB_OK);
                return win::Handled(0);
            }
            break;
        default: break;
    }
    return CFdtTextControl::OnMessage(message);
}
