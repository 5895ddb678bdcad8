#pragma once
#include <memory>
#include <vector>

#include "framework/controls/IValidator.h"
#include "framework/support/Msxml.h"

class ITextResource;

// Turns the Validator child of a control's element into a validator. One object serves the process; each
// frame registers its text resource while it lives.
class CValidatorFactory {
public:
    static CValidatorFactory& GetInstance();

    // A null argument is ignored. The latest registered text resource that is still registered serves; one
    // registered again counts as the latest and is still held once.
    void SetTextResource(ITextResource* textResource);
    // A frame that goes away takes its text resource back, so that the factory never points into it.
    void ForgetTextResource(ITextResource* textResource) noexcept;
    ITextResource* GetTextResource() const noexcept;

    // The validator of node's first Validator child, or null (none, an unknown type, a bound that does not
    // read). Its messages come from textResource, or the factory's when that is null. Never raises.
    std::unique_ptr<IValidator> CreateValidator(IXMLDOMNode* node,
                                                ITextResource* textResource = nullptr) const;

private:
    CValidatorFactory() = default;
    std::vector<ITextResource*> textResources_;
};
