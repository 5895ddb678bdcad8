#pragma once
// What the files of the ActiveX control base share: the aspects and formats it answers, the layout of its
// saved state, and small helpers. Only those files include it.

#include <windows.h>
#include <ocidl.h>
#include <oleidl.h>

#include <array>
#include <climits>
#include <cstring>
#include <string_view>

#include "platform/com/ActiveXDialogTemplate.h"
#include "platform/com/ComError.h"
#include "platform/core/Module.h"

namespace com {

// While the object tears itself down, messages of its window may still take and drop references; a count
// this far from zero keeps them from freeing it a second time.
inline constexpr ULONG kTearingDown = ULONG_MAX / 2;
inline constexpr LONG kWholeObject = -1;  // the only index of the content aspect
inline constexpr DWORD kViewStatus = VIEWSTATUS_OPAQUE | VIEWSTATUS_SOLIDBKGND | VIEWSTATUS_DVASPECTOPAQUE;
// A stream holds a format word, then the extent in HIMETRIC.
inline constexpr DWORD kStreamFormat = 1;
inline constexpr wchar_t kContentsStream[] = L"Contents";
// The modifier flags of IOleControlSite::TranslateAccelerator (the toolchain's headers lack them).
inline constexpr DWORD kModifierShift = 0x1;
inline constexpr DWORD kModifierControl = 0x2;
inline constexpr DWORD kModifierAlt = 0x4;
// Posted to the control's window: the focused window (wParam) was disabled and the focus went to nobody.
inline constexpr UINT kHandOnFocusMessage = WM_APP + 0x3a1;
inline constexpr std::array<CLIPFORMAT, 2> kPictureFormats = {CF_ENHMETAFILE, CF_METAFILEPICT};

struct ExtentRecord {
    DWORD format;
    LONG cx;
    LONG cy;
};
static_assert(sizeof(ExtentRecord) == 12);

inline SIZEL NaturalExtentOf(UINT dialogTemplate) {
    return PixelsToHimetric(DialogPixelSize(LoadDialogTemplate(platform::ThisModule(), dialogTemplate)));
}

inline bool IsContent(DWORD aspect) noexcept {
    return aspect == DVASPECT_CONTENT;
}

// The aspects the control draws: its content, which is opaque all over.
inline bool IsDrawnAspect(DWORD aspect) noexcept {
    return aspect == DVASPECT_CONTENT || aspect == DVASPECT_OPAQUE;
}

inline LPOLESTR TaskString(std::wstring_view text) {
    auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
    if (copy == nullptr) {
        Throw(E_OUTOFMEMORY);
    }
    std::memcpy(copy, text.data(), text.size() * sizeof(wchar_t));
    copy[text.size()] = L'\0';
    return copy;
}

inline DWORD KeyModifiers() noexcept {
    DWORD modifiers = 0;
    modifiers |= GetKeyState(VK_SHIFT) < 0 ? kModifierShift : 0;
    modifiers |= GetKeyState(VK_CONTROL) < 0 ? kModifierControl : 0;
    modifiers |= GetKeyState(VK_MENU) < 0 ? kModifierAlt : 0;
    return modifiers;
}

inline HRESULT CheckPictureFormat(const FORMATETC& format) noexcept {
    DWORD medium = 0;
    switch (format.cfFormat) {
        case CF_ENHMETAFILE: medium = TYMED_ENHMF; break;
        case CF_METAFILEPICT: medium = TYMED_MFPICT; break;
        default: return DV_E_FORMATETC;
    }
    if (!IsContent(format.dwAspect)) {
        return DV_E_DVASPECT;
    }
    if (format.lindex != kWholeObject) {
        return DV_E_LINDEX;
    }
    return (format.tymed & medium) != 0 ? S_OK : DV_E_TYMED;
}

// Holds the type attributes of a type description for the scope.
class TypeAttributes {
public:
    explicit TypeAttributes(ITypeInfo* info) : info_(info) { ThrowIfFailed(info->GetTypeAttr(&attributes_)); }
    ~TypeAttributes() { info_->ReleaseTypeAttr(attributes_); }
    TypeAttributes(const TypeAttributes&) = delete;
    TypeAttributes& operator=(const TypeAttributes&) = delete;
    const TYPEATTR* operator->() const noexcept { return attributes_; }

private:
    ITypeInfo* info_;
    TYPEATTR* attributes_ = nullptr;
};

struct MetafileTraits {
    static void Close(HMETAFILE metafile) noexcept { DeleteMetaFile(metafile); }
};
struct GlobalMemoryTraits {
    static void Close(HGLOBAL memory) noexcept { GlobalFree(memory); }
};

}  // namespace com
