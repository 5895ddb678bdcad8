#include "demo/business/ViewRequest.h"

#include "demo/business/ElementAttributes.h"

namespace demo {

std::optional<ViewRequest> ViewRequest::Parse(std::wstring_view description) {
    const auto attributes = ElementAttributes::Parse(description, L"ViewDescription");
    if (!attributes) {
        return std::nullopt;
    }
    const auto blockIndex = attributes->Number(L"blockIndex");
    const auto deviceIndex = attributes->Number(L"deviceIndex");
    const auto dataMode = attributes->Number(L"dataMode");
    if (!blockIndex || !deviceIndex || !dataMode) {
        return std::nullopt;
    }
    return ViewRequest{*blockIndex, *deviceIndex, *dataMode, attributes->Number(L"paramID").value_or(0)};
}

}  // namespace demo
