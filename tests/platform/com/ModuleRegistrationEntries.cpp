#include "tests/platform/com/ModuleRegistrationEntries.h"

namespace tests {

std::set<std::wstring> ModuleRegistrationEntries(const std::wstring& module) {
    const std::wstring appId = kModuleAppId;
    const std::wstring progId = L"QVXR512KDTM_DiagnosisUI.UICtrl.1";
    const std::wstring independent = L"QVXR512KDTM_DiagnosisUI.UICtrl";
    const std::wstring clsid = L"CLSID\\" + std::wstring(kModuleClassId);
    return {
        L"AppID\\" + appId,
        L"AppID\\" + appId + L"|@=s:QVXR512KDTM_DiagnosisUI",
        L"AppID\\QVXR512KDTM_DiagnosisUI.DLL",
        L"AppID\\QVXR512KDTM_DiagnosisUI.DLL|AppID=s:" + appId,
        progId,
        progId + L"|@=s:UICtrl Class",
        progId + L"\\CLSID",
        progId + L"\\CLSID|@=s:" + kModuleClassId,
        independent,
        independent + L"|@=s:UICtrl Class",
        independent + L"\\CLSID",
        independent + L"\\CLSID|@=s:" + kModuleClassId,
        independent + L"\\CurVer",
        independent + L"\\CurVer|@=s:" + progId,
        clsid,
        clsid + L"|@=s:UICtrl Class",
        clsid + L"|AppID=s:" + appId,
        clsid + L"\\ProgID",
        clsid + L"\\ProgID|@=s:" + progId,
        clsid + L"\\VersionIndependentProgID",
        clsid + L"\\VersionIndependentProgID|@=s:" + independent,
        clsid + L"\\Programmable",
        clsid + L"\\InprocServer32",
        clsid + L"\\InprocServer32|@=s:" + module,
        clsid + L"\\InprocServer32|ThreadingModel=s:Apartment",
        clsid + L"\\Control",
        clsid + L"\\ToolboxBitmap32",
        clsid + L"\\ToolboxBitmap32|@=s:" + module + L", 102",
        clsid + L"\\MiscStatus",
        clsid + L"\\MiscStatus|@=s:0",
        clsid + L"\\MiscStatus\\1",
        clsid + L"\\MiscStatus\\1|@=s:131473",
        clsid + L"\\TypeLib",
        clsid + L"\\TypeLib|@=s:" + std::wstring(kModuleTypeLibraryId),
        clsid + L"\\Version",
        clsid + L"\\Version|@=s:1.0",
    };
}

}  // namespace tests
