#include "framework/controls/CValidatorBase.h"

#include "framework/contracts/ITextResource.h"
#include "framework/support/Strings.h"
#include "platform/core/Guard.h"
#include "platform/com/Variant.h"

std::wstring CValidatorBase::ValueText(const VARIANT& value) {
    std::wstring text;
    platform::DropErrors([&] { text = com::ToText(value); });
    return text;
}

bool CValidatorBase::Refuse(int textId, std::initializer_list<Placeholder> placeholders) {
    errorText_.clear();
    if (textResource_ != nullptr) {
        std::wstring message = textResource_->GetTextById(textId);
        for (const Placeholder& placeholder : placeholders) {
            message = ReplaceFirst(message, placeholder.first, placeholder.second);
        }
        errorText_ = std::move(message);
    }
    return false;
}
