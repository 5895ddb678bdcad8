#pragma once
// What an ActiveX control needs to know of its dialog template before the dialog exists: the size in dialog
// units and the font they are measured in. From them comes the control's natural extent.

#include <windows.h>

#include <cstddef>
#include <string>

namespace com {

struct DialogTemplateInfo {
    SIZE dialogUnits{};
    // The template's own font (DS_SETFONT); without one the dialog manager measures in the system font.
    bool hasFont = false;
    int pointSize = 0;
    int weight = FW_NORMAL;
    bool italic = false;
    BYTE charset = DEFAULT_CHARSET;
    std::wstring faceName;
};

// Reads the header of a DLGTEMPLATE or DLGTEMPLATEEX of size bytes; raises com::Error when it is cut short.
DialogTemplateInfo ParseDialogTemplate(const void* data, std::size_t size);

// The header of dialog template id in module; raises com::Error when the module has no such template.
DialogTemplateInfo LoadDialogTemplate(HMODULE module, UINT id);

// The dialog's size in pixels, measured as the dialog manager measures it on this display.
SIZE DialogPixelSize(const DialogTemplateInfo& info);

// Screen pixels to HIMETRIC (0.01 mm) and back, at the display's resolution.
SIZEL PixelsToHimetric(SIZE pixels);
SIZE HimetricToPixels(SIZEL himetric);

}  // namespace com
