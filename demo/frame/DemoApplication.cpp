/*
 * Chooses between a run for a user and an unattended tour, and turns the outcome into an exit
 * code. Both runs declare the window before the pump, so the pump, whose filter refers to the
 * window, is destroyed first; both set the filter before Open, so it is in place when the pump
 * starts dispatching. A DemoError from Open ends in Run as kExitNoControl, while one from the
 * tour's stops is caught in RunTour and ends as kExitViewFailed.
 */
#include "demo/frame/DemoApplication.h"

#include "demo/frame/DemoError.h"
#include "demo/frame/DemoWindow.h"
#include "demo/frame/MessagePump.h"
#include "demo/frame/Tour.h"
#include "platform/core/Module.h"

namespace demo {

namespace {

constexpr DWORD kSettleTimeoutMs = 5000;
constexpr wchar_t kTitle[] = L"R512K Diagnosis - demo frame";

}  // namespace

void FilterFor(MessagePump& pump, DemoWindow& window) {
    pump.SetFilter([&window](MSG& message) {
        // The site is asked for anew with each message, as it exists only from Open until the
        // release; a kept pointer would dangle after a close.
        ControlSite* site = window.Site();
        if (site != nullptr && site->TranslateAccelerator(message)) {
            return true;
        }
        return window.IsWindow() && IsDialogMessageW(window.Hwnd(), &message) != FALSE;
    });
}

std::optional<DemoOptions> ParseArguments(const std::vector<std::wstring>& arguments) {
    DemoOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // A folder must follow, must not be empty and may be given once: --tour out sets it to
        // out, while a lone --tour or a second one gives nullopt. No arguments at all leave the
        // options empty, which means the run for a user.
        if (arguments[i] == L"--tour" && i + 1 < arguments.size() && !arguments[i + 1].empty() &&
            !options.tourFolder) {
            options.tourFolder = arguments[++i];
        } else {
            return std::nullopt;
        }
    }
    return options;
}

std::wstring ProgramFolder() {
    const std::wstring program = platform::ModuleFileName(nullptr);
    const std::size_t slash = program.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : program.substr(0, slash);
}

void WriteLine(DWORD standardHandle, const std::wstring& text) {
    const HANDLE output = GetStdHandle(standardHandle);
    if (output == nullptr || output == INVALID_HANDLE_VALUE) {
        return;
    }
    const std::wstring line = text + L"\n";
    // This call only measures. The explicit length keeps a terminating null out of the count, so é
    // and the line break, two wide characters, give 3 bytes.
    const int size = WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), bytes.data(), size, nullptr,
                        nullptr);
    DWORD written = 0;
    WriteFile(output, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

void DemoApplication::Report(const std::wstring& message) const {
    WriteLine(STD_ERROR_HANDLE, L"DiagnosisDemo: " + message);
    // A tour runs unattended, and a message box would hold it up until someone pressed OK.
    if (!options_.tourFolder) {
        MessageBoxW(nullptr, message.c_str(), kTitle, MB_OK | MB_ICONERROR);
    }
}

int DemoApplication::Run(int showCommand, const CLSID* controlClass) {
    try {
        const CLSID id = controlClass != nullptr ? *controlClass : ClassIdOfProgId(DemoWindow::kProgId);
        return options_.tourFolder ? RunTour(id, *options_.tourFolder) : RunForUser(id, showCommand);
    } catch (const DemoError& error) {
        Report(error.Message());
        return kExitNoControl;
    }
}

int DemoApplication::RunForUser(const CLSID& controlClass, int showCommand) {
    DemoWindow window(true);
    MessagePump pump;
    FilterFor(pump, window);
    window.Open(controlClass, ProgramFolder(), showCommand);
    return pump.Run();
}

int DemoApplication::RunTour(const CLSID& controlClass, const std::wstring& folder) {
    DemoWindow window(false);
    MessagePump pump;
    FilterFor(pump, window);
    window.Open(controlClass, ProgramFolder(), SW_SHOWNORMAL);

    Tour tour(window.Hwnd(), window.Site()->ControlWindow(), *window.Business(), pump,
              [](const std::wstring& line) { WriteLine(STD_OUTPUT_HANDLE, line); });
    int failed = 0;
    int shown = 0;
    int skipped = 0;
    try {
        for (const TourStop& stop : tour.Run(folder)) {
            // Skipped is tested first, so a skipped stop counts neither as shown nor as failed.
            ++(stop.skipped ? skipped : stop.shown ? shown : failed);
        }
    } catch (const DemoError& error) {
        Report(error.Message());
        window.CloseAnyway();
        return kExitViewFailed;
    }
    const bool released = window.CloseAnyway();
    pump.PumpUntilIdle(kSettleTimeoutMs);
    WriteLine(STD_OUTPUT_HANDLE, L"tour: " + std::to_wstring(shown) + L" stops shown, " +
                                     std::to_wstring(failed) + L" failed, " + std::to_wstring(skipped) +
                                     L" skipped, pictures in " + folder);
    if (!released) {
        Report(L"The control refused to be released");
    }
    // Skipped stops do not spoil the result: 12 shown, 0 failed and 2 skipped give kExitOk if the
    // control agreed to its release, but a tour that showed nothing fails.
    return failed == 0 && shown > 0 && released ? kExitOk : kExitViewFailed;
}

}  // namespace demo
