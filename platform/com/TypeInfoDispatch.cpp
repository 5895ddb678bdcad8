#include "platform/com/TypeInfoDispatch.h"

#include <string>

#include "platform/com/Guard.h"
#include "platform/core/Module.h"

namespace com {

Ptr<ITypeInfo> LoadTypeInfo(HMODULE module, int index, REFIID iid) {
    std::wstring path = platform::ModuleFileName(module);
    if (path.empty()) {
        Throw(E_FAIL);
    }
    path += L"\\" + std::to_wstring(index);
    Ptr<ITypeLib> library;
    ThrowIfFailed(LoadTypeLibEx(path.c_str(), REGKIND_NONE, library.GetAddressOf()));
    Ptr<ITypeInfo> info;
    ThrowIfFailed(library->GetTypeInfoOfGuid(iid, info.GetAddressOf()));
    return info;
}

ITypeInfo* TypeInfoSource::Get() {
    if (!info_) {
        info_ = LoadTypeInfo(platform::ThisModule(), index_, iid_);
    }
    return info_.Get();
}

}  // namespace com
