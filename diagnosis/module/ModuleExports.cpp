// The four exports of the COM server, and its entry point. The merged proxy/stub of IUICtrl answers first.

#include <windows.h>
#include <objbase.h>

#include "diagnosis/module/CQVXR512KDTM_DiagnosisUIModule.h"

extern "C" {
BOOL WINAPI PrxDllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);
HRESULT WINAPI PrxDllCanUnloadNow();
HRESULT WINAPI PrxDllGetClassObject(REFCLSID classId, REFIID iid, void** out);
HRESULT WINAPI PrxDllRegisterServer();
HRESULT WINAPI PrxDllUnregisterServer();
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    return PrxDllMain(instance, reason, reserved);
}

STDAPI DllCanUnloadNow() {
    if (const HRESULT proxy = PrxDllCanUnloadNow(); proxy != S_OK) {
        return proxy;
    }
    return theModule.CanUnloadNow();
}

STDAPI DllGetClassObject(REFCLSID classId, REFIID iid, void** out) {
    if (SUCCEEDED(PrxDllGetClassObject(classId, iid, out))) {
        return S_OK;
    }
    return theModule.GetClassObject(classId, iid, out);
}

STDAPI DllRegisterServer() {
    if (const HRESULT code = theModule.RegisterServer(); FAILED(code)) {
        return code;
    }
    return PrxDllRegisterServer();
}

STDAPI DllUnregisterServer() {
    if (const HRESULT code = theModule.UnregisterServer(); FAILED(code)) {
        return code;
    }
    // The proxy's own pattern for a merged proxy/stub: register it again, then remove it.
    if (const HRESULT code = PrxDllRegisterServer(); FAILED(code)) {
        return code;
    }
    return PrxDllUnregisterServer();
}
