#pragma once
// The built COM server, loaded from the test program's folder as a host loads it, and reached only through
// its exports.

#include <windows.h>
#include <unknwn.h>

#include <string>
#include <vector>

#include "platform/com/Object.h"

namespace end_to_end {

// The ids that frame applications are built against.
inline constexpr wchar_t kClassIdText[] = L"{48C285A2-3F31-4536-A87E-565148A6DC79}";
inline constexpr wchar_t kTypeLibraryIdText[] = L"{645F06F5-4BB3-4FAC-9C1E-F3282C24BAFE}";
inline constexpr wchar_t kAppIdText[] = L"{F8D3ECA5-4598-41FA-8DCE-C7188873E452}";
inline constexpr wchar_t kControlInterfaceIdText[] = L"{B88F8D0D-4F81-497F-A40A-C37A10746ADC}";
inline constexpr wchar_t kProgId[] = L"QVXR512KDTM_DiagnosisUI.UICtrl";
inline constexpr wchar_t kModuleFileName[] = L"QVXR512KDTM_DiagnosisUI.dll";

CLSID ControlClassId();
IID ControlInterfaceId();

// The names a DLL file exports, in the order of its export table, read without running any of its code (it
// may be built for another processor); empty when it cannot be read.
std::vector<std::string> ExportNames(const std::wstring& path);

class DiagnosisModule {
    struct Key {
        explicit Key() = default;
    };

public:
    // Made only by Get.
    explicit DiagnosisModule(Key);
    // The process's one copy of the DLL, loaded on first use and kept until Unload.
    static DiagnosisModule& Get();
    // Frees the DLL the way COM would, which needs DllCanUnloadNow to agree (the answer is returned). After
    // that, what Get handed out is gone, and the next Get loads the DLL again.
    static HRESULT Unload();

    HMODULE Handle() const noexcept { return module_; }
    std::wstring Path() const;
    // The shipped 32-bit build of the same sources, where the build of both presets puts it.
    static std::wstring ShippedPath();

    HRESULT CanUnloadNow() const { return canUnloadNow_(); }
    HRESULT RegisterServer() const { return registerServer_(); }
    HRESULT UnregisterServer() const { return unregisterServer_(); }
    HRESULT GetClassObject(REFCLSID classId, REFIID iid, void** out) const {
        return getClassObject_(classId, iid, out);
    }
    // A new control from the class object; raises when the module does not make one.
    com::Ptr<IUnknown> CreateControl() const;

    DiagnosisModule(const DiagnosisModule&) = delete;
    DiagnosisModule& operator=(const DiagnosisModule&) = delete;

private:
    using Function = HRESULT(STDAPICALLTYPE*)();
    using GetClassObjectFunction = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);

    HMODULE module_ = nullptr;
    Function canUnloadNow_ = nullptr;
    Function registerServer_ = nullptr;
    Function unregisterServer_ = nullptr;
    GetClassObjectFunction getClassObject_ = nullptr;
};

}  // namespace end_to_end
