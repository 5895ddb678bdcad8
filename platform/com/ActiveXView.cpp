#include "platform/com/ActiveXControl.h"

#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/com/ActiveXControlDetail.h"
#include "platform/com/ActiveXDrawing.h"
#include "platform/com/Bstr.h"
#include "platform/com/TypeInfoDispatch.h"
#include "platform/com/Variant.h"
#include "platform/core/Guard.h"
#include "platform/core/Module.h"
#include "platform/win/LifetimeAnchor.h"
#include "platform/win/WindowPlaces.h"

namespace com {

// ---- IViewObject, IViewObject2, IViewObjectEx

HRESULT ActiveXControl::Draw(DWORD aspect, LONG index, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds,
                             LPCRECTL, BOOL(STDMETHODCALLTYPE* proceed)(ULONG_PTR),
                             ULONG_PTR proceedArgument) noexcept {
    return Call([&]() -> HRESULT {
        if (!IsDrawnAspect(aspect)) {
            return DV_E_DVASPECT;
        }
        if (index != kWholeObject) {
            return DV_E_LINDEX;
        }
        // Only a windowless object may be drawn without bounds.
        if (dc == nullptr || bounds == nullptr) {
            return E_INVALIDARG;
        }
        if (proceed != nullptr && !proceed(proceedArgument)) {
            return E_ABORT;
        }
        // Bounds from a container may be any rectangle; a picture has the sides a window can have, and one
        // that lies wholly outside the target's clip box shows nothing there.
        const RECT area = win::BoundedRect(RECT{bounds->left, bounds->top, bounds->right, bounds->bottom});
        RECT clip{};
        RECT shown{};
        if (GetClipBox(dc, &clip) != ERROR && !IntersectRect(&shown, &area, &clip)) {
            return S_OK;
        }
        // Active, the picture is what the windows show now; without them, what they showed last.
        if (window_.Hwnd() != nullptr) {
            DrawPicture(PrintWindowTree(window_.Hwnd()), dc, area);
        } else if (lastPicture_) {
            DrawPicture(lastPicture_, dc, area);
        } else {
            DrawPlaceholder(dc, area, UserTypeName());
        }
        return S_OK;
    });
}

HRESULT ActiveXControl::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** colors) noexcept {
    return Call([&] {
        RequireOut(colors);
        *colors = nullptr;
        return S_FALSE;  // drawn in the system's colours: no palette of its own
    });
}

// The picture is the live window's; there is no cached presentation to hold still.
HRESULT ActiveXControl::Freeze(DWORD, LONG, void*, DWORD* freeze) noexcept {
    return Call([&] {
        RequireOut(freeze);
        *freeze = 0;
        return E_NOTIMPL;
    });
}
HRESULT ActiveXControl::Unfreeze(DWORD) noexcept {
    return Call([] { return E_NOTIMPL; });
}

HRESULT ActiveXControl::SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) noexcept {
    return Call([&] {
        viewSink_ = sink;
        viewAspects_ = aspects;
        viewFlags_ = flags;
        if (sink != nullptr && (flags & ADVF_PRIMEFIRST) != 0) {
            FireViewChange();
        }
    });
}

HRESULT ActiveXControl::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) noexcept {
    return Call([&] {
        if (aspects != nullptr) {
            *aspects = viewAspects_;
        }
        if (flags != nullptr) {
            *flags = viewFlags_;
        }
        if (sink != nullptr) {
            *sink = viewSink_.Get();
            if (*sink != nullptr) {
                (*sink)->AddRef();
            }
        }
    });
}

HRESULT ActiveXControl::GetExtent(DWORD aspect, LONG index, DVTARGETDEVICE*, LPSIZEL size) noexcept {
    return Call([&]() -> HRESULT {
        RequireOut(size);
        if (!IsContent(aspect)) {
            return DV_E_DVASPECT;
        }
        if (index != kWholeObject) {
            return DV_E_LINDEX;
        }
        *size = extent_;
        return S_OK;
    });
}

HRESULT ActiveXControl::GetRect(DWORD aspect, LPRECTL rect) noexcept {
    return Call([&]() -> HRESULT {
        RequireOut(rect);
        if (!IsDrawnAspect(aspect)) {
            return DV_E_DVASPECT;  // nothing of the control is transparent
        }
        *rect = RECTL{0, 0, extent_.cx, extent_.cy};
        return S_OK;
    });
}

HRESULT ActiveXControl::GetViewStatus(DWORD* status) noexcept {
    return Call([&] {
        RequireOut(status);
        *status = kViewStatus;
    });
}

HRESULT ActiveXControl::QueryHitPoint(DWORD aspect, LPCRECT bounds, POINT point, LONG, DWORD* hit) noexcept {
    return Call([&]() -> HRESULT {
        RequireOut(hit);
        RequireOut(bounds);
        if (!IsContent(aspect)) {
            return DV_E_DVASPECT;
        }
        *hit = PtInRect(bounds, point) ? HITRESULT_HIT : HITRESULT_OUTSIDE;
        return S_OK;
    });
}

HRESULT ActiveXControl::QueryHitRect(DWORD aspect, LPCRECT bounds, LPCRECT rect, LONG, DWORD* hit) noexcept {
    return Call([&]() -> HRESULT {
        RequireOut(hit);
        RequireOut(bounds);
        RequireOut(rect);
        if (!IsContent(aspect)) {
            return DV_E_DVASPECT;
        }
        RECT common{};
        *hit = IntersectRect(&common, bounds, rect) ? HITRESULT_HIT : HITRESULT_OUTSIDE;
        return S_OK;
    });
}

HRESULT ActiveXControl::GetNaturalExtent(DWORD aspect, LONG, DVTARGETDEVICE*, HDC, DVEXTENTINFO* info,
                                         LPSIZEL size) noexcept {
    return Call([&]() -> HRESULT {
        RequireOut(size);
        RequireOut(info);
        if (!IsContent(aspect)) {
            return DV_E_DVASPECT;
        }
        switch (info->dwExtentMode) {
            case DVEXTENT_CONTENT: *size = naturalExtent_; return S_OK;
            case DVEXTENT_INTEGRAL: *size = info->sizelProposed; return S_OK;  // any size fits the dialog
            default: return E_INVALIDARG;
        }
    });
}

// ---- IDataObject: the control's picture, as a metafile of its extent

HRESULT ActiveXControl::GetData(FORMATETC* format, STGMEDIUM* medium) noexcept {
    return Call([&]() -> HRESULT {
        RequireOut(format);
        RequireOut(medium);
        *medium = STGMEDIUM{};
        const HRESULT supported = CheckPictureFormat(*format);
        if (supported != S_OK) {
            return supported;
        }
        const SIZE pixels = HimetricToPixels(extent_);
        const RECTL bounds{0, 0, pixels.cx, pixels.cy};
        if (format->cfFormat == CF_ENHMETAFILE) {
            const RECT frame{0, 0, extent_.cx, extent_.cy};
            HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
            if (dc == nullptr) {
                return E_OUTOFMEMORY;
            }
            Draw(DVASPECT_CONTENT, kWholeObject, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0);
            medium->hEnhMetaFile = CloseEnhMetaFile(dc);
            if (medium->hEnhMetaFile == nullptr) {
                return E_OUTOFMEMORY;
            }
            medium->tymed = TYMED_ENHMF;
            return S_OK;
        }
        HDC dc = CreateMetaFileW(nullptr);
        if (dc == nullptr) {
            return E_OUTOFMEMORY;
        }
        SetWindowOrgEx(dc, 0, 0, nullptr);
        SetWindowExtEx(dc, pixels.cx, pixels.cy, nullptr);
        Draw(DVASPECT_CONTENT, kWholeObject, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0);
        win::UniqueHandle<HMETAFILE, MetafileTraits> metafile(CloseMetaFile(dc));
        win::UniqueHandle<HGLOBAL, GlobalMemoryTraits> picture(
            GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT)));
        auto* header = picture ? static_cast<METAFILEPICT*>(GlobalLock(picture.Get())) : nullptr;
        if (!metafile || header == nullptr) {
            return E_OUTOFMEMORY;
        }
        *header = METAFILEPICT{MM_ANISOTROPIC, extent_.cx, extent_.cy, metafile.Release()};
        GlobalUnlock(picture.Get());
        medium->tymed = TYMED_MFPICT;
        medium->hMetaFilePict = picture.Release();
        return S_OK;
    });
}

HRESULT ActiveXControl::GetDataHere(FORMATETC* format, STGMEDIUM* medium) noexcept {
    return Call([&]() -> HRESULT {
        RequireOut(format);
        RequireOut(medium);
        // Metafiles cannot be written into a medium the caller made.
        const HRESULT supported = CheckPictureFormat(*format);
        return supported == S_OK ? DV_E_TYMED : supported;
    });
}

HRESULT ActiveXControl::QueryGetData(FORMATETC* format) noexcept {
    return Call([&] {
        RequireOut(format);
        return CheckPictureFormat(*format);
    });
}

HRESULT ActiveXControl::GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical) noexcept {
    return Call([&] {
        RequireOut(format);
        RequireOut(canonical);
        *canonical = *format;
        canonical->ptd = nullptr;  // the picture does not depend on the target device
        return DATA_S_SAMEFORMATETC;
    });
}

HRESULT ActiveXControl::SetData(FORMATETC*, STGMEDIUM*, BOOL) noexcept {
    return Call([] { return E_NOTIMPL; });  // the control takes no data
}

HRESULT ActiveXControl::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) noexcept {
    return Call([&]() -> HRESULT {
        RequireOut(formats);
        *formats = nullptr;
        if (direction != DATADIR_GET) {
            return E_NOTIMPL;  // nothing can be set
        }
        std::array<FORMATETC, kPictureFormats.size()> offered{};
        for (std::size_t i = 0; i < offered.size(); ++i) {
            const DWORD medium = kPictureFormats[i] == CF_ENHMETAFILE ? TYMED_ENHMF : TYMED_MFPICT;
            offered[i] = FORMATETC{kPictureFormats[i], nullptr, DVASPECT_CONTENT, kWholeObject, medium};
        }
        return SHCreateStdEnumFmtEtc(static_cast<UINT>(offered.size()), offered.data(), formats);
    });
}

HRESULT ActiveXControl::DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink,
                                DWORD* connection) noexcept {
    return Call([&]() -> HRESULT {
        RequireOut(connection);
        *connection = 0;
        RequireOut(format);
        if (sink == nullptr) {
            return E_INVALIDARG;
        }
        if (!dataAdviseHolder_) {
            ThrowIfFailed(CreateDataAdviseHolder(dataAdviseHolder_.GetAddressOf()));
        }
        return dataAdviseHolder_->Advise(static_cast<IDataObject*>(this), format, flags, sink, connection);
    });
}

HRESULT ActiveXControl::DUnadvise(DWORD connection) noexcept {
    return Call(
        [&] { return dataAdviseHolder_ ? dataAdviseHolder_->Unadvise(connection) : OLE_E_NOCONNECTION; });
}

HRESULT ActiveXControl::EnumDAdvise(IEnumSTATDATA** connections) noexcept {
    return Call([&] {
        RequireOut(connections);
        *connections = nullptr;
        if (!dataAdviseHolder_) {
            ThrowIfFailed(CreateDataAdviseHolder(dataAdviseHolder_.GetAddressOf()));
        }
        return dataAdviseHolder_->EnumAdvise(connections);
    });
}

}  // namespace com
