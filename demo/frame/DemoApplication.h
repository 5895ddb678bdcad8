#pragma once
// The demo program: opens the diagnosis control for a user, or tours all of its views without one.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace demo {

enum ExitCode : int {
    kExitOk = 0,
    kExitViewFailed = 1,
    kExitNoControl = 2,
    kExitUsage = 3,
};

struct DemoOptions {
    // With a folder, the tour runs and writes its pictures there.
    std::optional<std::wstring> tourFolder;
};

class DemoWindow;
class MessagePump;

// Makes pump the loop of a container for window: the control's active object sees each keystroke first
// (its dialog keys and mnemonics, and what it offers back to its site), then the frame's own keyboard
// handling, then the window the message is meant for.
void FilterFor(MessagePump& pump, DemoWindow& window);

// The options of the program's arguments (without the program's name); nothing when they make no sense.
std::optional<DemoOptions> ParseArguments(const std::vector<std::wstring>& arguments);

class DemoApplication {
public:
    explicit DemoApplication(DemoOptions options) : options_(std::move(options)) {}

    // Runs the demo with the control registered under the ProgID, or with controlClass when given.
    int Run(int showCommand, const CLSID* controlClass = nullptr);

private:
    int RunTour(const CLSID& controlClass, const std::wstring& folder);
    int RunForUser(const CLSID& controlClass, int showCommand);
    void Report(const std::wstring& message) const;

    DemoOptions options_;
};

// The folder of the running program, where the logos lie.
std::wstring ProgramFolder();
// Writes a line to the program's standard output or error, when it has one.
void WriteLine(DWORD standardHandle, const std::wstring& text);

}  // namespace demo
