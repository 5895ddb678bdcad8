#include "framework/controls/CValidatorFactory.h"

#include <algorithm>
#include <array>
#include <string>

#include "framework/controls/CValidatorNumericRange.h"
#include "framework/controls/ElementReader.h"
#include "framework/support/Conversions.h"
#include "platform/core/Guard.h"

namespace {

constexpr std::array<const wchar_t*, 8> kUnsignedValueTypes = {
    L"EUInt8", L"EUInt16", L"EUInt24", L"EUInt32", L"EUInt40", L"EUInt48", L"EUInt56", L"EUInt64",
};

bool IsUnsignedValueType(const std::wstring& type) {
    return std::find(kUnsignedValueTypes.begin(), kUnsignedValueTypes.end(), type) !=
           kUnsignedValueTypes.end();
}

// Replaces value with what a non-empty text parses as.
template <class Number, class Parse>
void ReadBound(const std::wstring& text, Number& value, Parse parse) {
    if (!text.empty()) {
        value = parse(text);
    }
}

// A whole-number range validator whose bounds and step default to the whole range and no step.
template <class Validator, class Number, class Parse>
std::unique_ptr<IValidator> MakeWholeRange(const ElementReader& reader, ITextResource* texts, Parse parse) {
    Number min = std::numeric_limits<Number>::min();
    Number max = std::numeric_limits<Number>::max();
    Number step = 0;
    ReadBound(reader.Text(L"min"), min, parse);
    ReadBound(reader.Text(L"max"), max, parse);
    ReadBound(reader.Text(L"step"), step, parse);
    return std::make_unique<Validator>(texts, min, max, step);
}

}  // namespace

CValidatorFactory& CValidatorFactory::GetInstance() {
    static CValidatorFactory factory;
    return factory;
}

void CValidatorFactory::SetTextResource(ITextResource* textResource) {
    if (textResource != nullptr) {
        // Registered again, it moves to the end: each text resource is held once.
        std::erase(textResources_, textResource);
        textResources_.push_back(textResource);
    }
}

void CValidatorFactory::ForgetTextResource(ITextResource* textResource) noexcept {
    std::erase(textResources_, textResource);
}

ITextResource* CValidatorFactory::GetTextResource() const noexcept {
    return textResources_.empty() ? nullptr : textResources_.back();
}

std::unique_ptr<IValidator> CValidatorFactory::CreateValidator(IXMLDOMNode* node,
                                                               ITextResource* textResource) const {
    std::unique_ptr<IValidator> validator;
    ITextResource* const texts = textResource != nullptr ? textResource : GetTextResource();
    platform::DropErrors([&] {
        const ElementReader control(node);
        const com::Ptr<IXMLDOMNode> element = control.FirstChild(L"Validator");
        if (!element) {
            return;
        }
        const ElementReader reader(element.Get());
        const std::wstring type = reader.Text(L"type");
        if (type == L"numericRange") {
            if (IsUnsignedValueType(control.Text(L"valueType"))) {
                validator =
                    MakeWholeRange<CValidatorNumericRangeUnsigned, std::uint64_t>(reader, texts, ParseUInt64);
            } else {
                validator = MakeWholeRange<CValidatorNumericRange, std::int64_t>(reader, texts, ParseInt64);
            }
        } else if (type == L"numericRange_double") {
            double min = -std::numeric_limits<double>::infinity();
            double max = std::numeric_limits<double>::infinity();
            ReadBound(reader.Text(L"min"), min, ParseDouble);
            ReadBound(reader.Text(L"max"), max, ParseDouble);
            validator = std::make_unique<CValidatorNumericRange_double>(texts, min, max);
        }
    });
    return validator;
}
