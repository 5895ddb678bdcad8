#pragma once
#include <windows.h>
#include <unknwn.h>

#include "platform/com/Object.h"

namespace com {
class Registrar;
}

// The module object of the COM server: its registration, its one class object and its lock count.
class CQVXR512KDTM_DiagnosisUIModule {
public:
    static constexpr wchar_t kAppId[] = L"{F8D3ECA5-4598-41FA-8DCE-C7188873E452}";
    // What the window classes and window properties of this module are named after.
    static constexpr wchar_t kNamePrefix[] = L"R512K";

    CQVXR512KDTM_DiagnosisUIModule();

    // The replacements every registration script of the module gets: MODULE (the DLL's full path) and APPID.
    void AddCommonRGSReplacements(com::Registrar& registrar) const;
    // The AppID and class scripts, then the type library; the first failure is returned.
    HRESULT RegisterServer() const noexcept;
    HRESULT UnregisterServer() const noexcept;
    // The class object of UICtrl, made on first request and kept.
    HRESULT GetClassObject(REFCLSID classId, REFIID iid, void** out) noexcept;
    // S_OK when no object and no LockServer keep the module.
    HRESULT CanUnloadNow() const noexcept;

    void Lock() noexcept;
    void Unlock() noexcept;

private:
    com::Ptr<IClassFactory> classFactory_;
};

extern CQVXR512KDTM_DiagnosisUIModule theModule;
