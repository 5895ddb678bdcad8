// DiagnosisDemo.exe: a stand-in frame application for the diagnosis control.
//   DiagnosisDemo            opens the control in a window
//   DiagnosisDemo --tour DIR visits every view without a user and writes one picture of each into DIR

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <vector>

#include "demo/frame/DemoApplication.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> arguments;
    for (int i = 1; i < count; ++i) {
        arguments.emplace_back(words[i]);
    }
    LocalFree(words);

    const auto options = demo::ParseArguments(arguments);
    if (!options) {
        demo::WriteLine(STD_ERROR_HANDLE, L"usage: DiagnosisDemo [--tour DIR]");
        return demo::kExitUsage;
    }
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        return demo::kExitNoControl;
    }
    INITCOMMONCONTROLSEX controls{sizeof controls,
                                  ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    int result = demo::kExitNoControl;
    {
        demo::DemoApplication application(*options);
        result = application.Run(showCommand);
    }
    CoUninitialize();
    return result;
}
