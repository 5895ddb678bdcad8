/*
 * Carries the DLL's COM server duties behind the global theModule: adding and removing its
 * registration, handing out the class object and answering whether the DLL may unload.
 * Registration and removal give a registrar the same replacements, run the same two scripts and
 * deal with the type library last. Their work runs inside com::Guard because the methods are
 * noexcept and must answer with an HRESULT. The lock count lives in com::Module, not in this
 * object.
 */
#include "diagnosis/module/CQVXR512KDTM_DiagnosisUIModule.h"

#include <oleauto.h>

#include <string>

#include "QVXR512KDTM_DiagnosisUI.h"
#include "diagnosis/module/CUICtrl.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/Guard.h"
#include "platform/com/Module.h"
#include "platform/com/Bstr.h"
#include "platform/com/Registrar.h"
#include "platform/core/Module.h"
#include "platform/win/ModuleNames.h"
#include "resource.h"

CQVXR512KDTM_DiagnosisUIModule theModule;

namespace {

// Registration takes the version from the library itself, but removal looks it up by these two
// numbers, so they must match the library's version.
constexpr WORD kTypeLibraryMajor = 1;
constexpr WORD kTypeLibraryMinor = 0;
#ifdef _WIN64
// UnRegisterTypeLib removes the entry of one platform only, so the kind follows the bitness of the
// build.
constexpr SYSKIND kSysKind = SYS_WIN64;
#else
constexpr SYSKIND kSysKind = SYS_WIN32;
#endif

}  // namespace

CQVXR512KDTM_DiagnosisUIModule::CQVXR512KDTM_DiagnosisUIModule() {
    win::SetNamePrefix(kNamePrefix);
}

void CQVXR512KDTM_DiagnosisUIModule::AddCommonRGSReplacements(com::Registrar& registrar) const {
    registrar.AddReplacement(L"MODULE", platform::ModuleFileName(platform::ThisModule()));
    registrar.AddReplacement(L"APPID", kAppId);
    // Written as decimal text from the constant that CUICtrl also passes to its base, so the
    // registry and the control report the same status bits.
    registrar.AddReplacement(L"OLEMISC", std::to_wstring(CUICtrl::kMiscStatus));
}

HRESULT CQVXR512KDTM_DiagnosisUIModule::RegisterServer() const noexcept {
    return com::Guard([&]() -> HRESULT {
        com::Registrar registrar;
        AddCommonRGSReplacements(registrar);
        for (const UINT script : {IDR_REGISTRY_APPID, IDR_REGISTRY_UICTRL}) {
            if (const HRESULT code = registrar.RegisterResource(platform::ThisModule(), script);
                FAILED(code)) {
                return code;
            }
        }
        const std::wstring path = platform::ModuleFileName(platform::ThisModule());
        com::Ptr<ITypeLib> library;
        // The library is loaded from this DLL's own path and registered in the same call; the
        // pointer only holds the reference until it is released.
        return LoadTypeLibEx(path.c_str(), REGKIND_REGISTER, library.GetAddressOf());
    });
}

HRESULT CQVXR512KDTM_DiagnosisUIModule::UnregisterServer() const noexcept {
    return com::Guard([&]() -> HRESULT {
        com::Registrar registrar;
        AddCommonRGSReplacements(registrar);
        // The reverse of the registration order: the class entries go before the AppID.
        for (const UINT script : {IDR_REGISTRY_UICTRL, IDR_REGISTRY_APPID}) {
            if (const HRESULT code = registrar.UnregisterResource(platform::ThisModule(), script);
                FAILED(code)) {
                return code;
            }
        }
        // A type library that is not registered is what unregistration wants. Only that passes: the
        // answer of a library that could not be removed (a registry that refuses access) is the caller's.
        com::Bstr path;
        const HRESULT found = QueryPathOfRegTypeLib(LIBID_QVXR512KDTM_DiagnosisUILib, kTypeLibraryMajor,
                                                    kTypeLibraryMinor, LOCALE_NEUTRAL, path.Out());
        if (found == TYPE_E_LIBNOTREGISTERED) {
            return S_OK;
        }
        const HRESULT code = UnRegisterTypeLib(LIBID_QVXR512KDTM_DiagnosisUILib, kTypeLibraryMajor,
                                               kTypeLibraryMinor, LOCALE_NEUTRAL, kSysKind);
        return code == TYPE_E_LIBNOTREGISTERED ? S_OK : code;
    });
}

HRESULT CQVXR512KDTM_DiagnosisUIModule::GetClassObject(REFCLSID classId, REFIID iid, void** out) noexcept {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    if (classId != __uuidof(UICtrl)) {
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    return com::Guard([&] {
        if (!classFactory_) {
            classFactory_ = com::Make<com::ClassFactory<CUICtrl>>();
        }
        // QueryInterface gives the caller its own reference, while classFactory_ keeps the
        // module's for the next request.
        return classFactory_->QueryInterface(iid, out);
    });
}

HRESULT CQVXR512KDTM_DiagnosisUIModule::CanUnloadNow() const noexcept {
    // S_FALSE is a success code too, so a caller must compare with S_OK.
    return com::Module::LockCount() == 0 ? S_OK : S_FALSE;
}

void CQVXR512KDTM_DiagnosisUIModule::Lock() noexcept {
    com::Module::Lock();
}
void CQVXR512KDTM_DiagnosisUIModule::Unlock() noexcept {
    com::Module::Unlock();
}
