#pragma once
// What a view asks for: the fields of a view description ("<ViewDescription blockIndex='1' deviceIndex='0'
// dataMode='2' paramID='0'/>").

#include <optional>
#include <string_view>

namespace demo {

struct ViewRequest {
    long blockIndex = 0;
    long deviceIndex = 0;
    long dataMode = 0;
    long paramId = 0;

    // Nothing when the text is not a view description with block, device and data mode.
    static std::optional<ViewRequest> Parse(std::wstring_view description);
};

}  // namespace demo
