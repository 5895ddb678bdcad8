#include "framework/support/GuiFont.h"

win::UniqueFont CreateGuiFont(std::optional<LONG> weight) {
    LOGFONTW description{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof description, &description);
    if (weight) {
        description.lfWeight = *weight;
    }
    return win::UniqueFont(CreateFontIndirectW(&description));
}
