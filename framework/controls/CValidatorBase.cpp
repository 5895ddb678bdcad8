#include "framework/controls/CValidatorBase.h"

#include "framework/contracts/ITextResource.h"
#include "framework/support/Strings.h"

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
