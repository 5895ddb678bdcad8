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

namespace com {

// ---- IPersist, IPersistStreamInit, IPersistStorage

void ActiveXControl::ReadExtent(IStream* stream) {
    ExtentRecord record{};
    ULONG read = 0;
    ThrowIfFailed(stream->Read(&record, sizeof record, &read));
    // A later format may add fields behind the extent; a cut record or a negative size is refused whole.
    if (read != sizeof record || record.format < kStreamFormat || record.cx < 0 || record.cy < 0) {
        Throw(E_FAIL);
    }
    extent_ = {record.cx, record.cy};
    MarkInitialised();
}

void ActiveXControl::WriteExtent(IStream* stream) const {
    const ExtentRecord record{kStreamFormat, extent_.cx, extent_.cy};
    ULONG written = 0;
    ThrowIfFailed(stream->Write(&record, sizeof record, &written));
    if (written != sizeof record) {
        Throw(STG_E_MEDIUMFULL);
    }
}

HRESULT ActiveXControl::GetClassID(CLSID* classId) noexcept {
    return Call([&] {
        RequireOut(classId);
        *classId = class_.classId;
    });
}

void ActiveXControl::MarkInitialised() noexcept {
    initialised_ = true;
    savedExtent_ = extent_;
}

// The saved state is the extent: the control is dirty while it differs from what was last loaded or saved.
HRESULT ActiveXControl::IsDirty() noexcept {
    return Call([&] { return Dirty() ? S_OK : S_FALSE; });
}

HRESULT ActiveXControl::Load(LPSTREAM stream) noexcept {
    return Call([&]() -> HRESULT {
        RequireOut(stream);
        if (initialised_) {
            return E_UNEXPECTED;  // loaded or made new once already
        }
        ReadExtent(stream);
        return S_OK;
    });
}

HRESULT ActiveXControl::Save(LPSTREAM stream, BOOL clearDirty) noexcept {
    return Call([&] {
        RequireOut(stream);
        WriteExtent(stream);
        if (clearDirty) {
            savedExtent_ = extent_;
        }
    });
}

HRESULT ActiveXControl::GetSizeMax(ULARGE_INTEGER* size) noexcept {
    return Call([&] {
        RequireOut(size);
        size->QuadPart = sizeof(ExtentRecord);
    });
}

HRESULT ActiveXControl::InitNew() noexcept {
    return Call([&]() -> HRESULT {
        if (initialised_) {
            return E_UNEXPECTED;
        }
        extent_ = naturalExtent_;
        MarkInitialised();
        return S_OK;
    });
}

HRESULT ActiveXControl::InitNew(IStorage* storage) noexcept {
    return Call([&]() -> HRESULT {
        RequireOut(storage);
        if (initialised_) {
            return CO_E_ALREADYINITIALIZED;
        }
        extent_ = naturalExtent_;
        MarkInitialised();
        return S_OK;
    });
}

HRESULT ActiveXControl::Load(IStorage* storage) noexcept {
    return Call([&]() -> HRESULT {
        RequireOut(storage);
        if (initialised_) {
            return CO_E_ALREADYINITIALIZED;
        }
        Ptr<IStream> stream;
        ThrowIfFailed(storage->OpenStream(kContentsStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                          stream.GetAddressOf()));
        ReadExtent(stream.Get());
        return S_OK;
    });
}

HRESULT ActiveXControl::Save(IStorage* storage, BOOL sameAsLoad) noexcept {
    return Call([&] {
        RequireOut(storage);
        Ptr<IStream> stream;
        ThrowIfFailed(storage->CreateStream(kContentsStream, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE,
                                            0, 0, stream.GetAddressOf()));
        WriteExtent(stream.Get());
        if (sameAsLoad) {
            savedExtent_ = extent_;
        }
    });
}

// The control keeps no storage between calls, so there is none to give up or take back.
HRESULT ActiveXControl::SaveCompleted(IStorage*) noexcept {
    return Call([] {});
}
HRESULT ActiveXControl::HandsOffStorage() noexcept {
    return Call([] {});
}

}  // namespace com
