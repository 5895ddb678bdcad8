#include "platform/win/WindowClass.h"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "platform/core/Module.h"
#include "platform/win/ModuleNames.h"
#include "platform/win/Window.h"

namespace win {

namespace {

std::wstring GeneratedName(std::wstring_view kind, std::wstring_view key) {
    return ModuleScopedName({kind, key});
}

// Owns the registrations of this module; the destructor runs when the module unloads.
class Registry {
public:
    ~Registry() {
        for (const auto& entry : classes_) {
            UnregisterClassW(entry.second->Name().c_str(), platform::ThisModule());
        }
    }

    const WindowClass& Get(const std::wstring& name, const WNDCLASSEXW& description, WNDPROC base,
                           int extraOffset) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = classes_.find(name);
        if (found != classes_.end()) {
            return *found->second;
        }
        WNDCLASSEXW registration = description;
        registration.lpszClassName = name.c_str();
        if (RegisterClassExW(&registration) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
            throw std::runtime_error("RegisterClassEx failed");
        }
        auto inserted = classes_.emplace(name, std::make_unique<WindowClass>(name, base, extraOffset));
        return *inserted.first->second;
    }

private:
    std::mutex mutex_;
    std::map<std::wstring, std::unique_ptr<WindowClass>> classes_;
};

Registry& Classes() {
    static Registry registry;
    return registry;
}

}  // namespace

const WindowClass& WindowClass::Own(std::wstring_view key, const OwnClassStyle& style) {
    WNDCLASSEXW description{};
    description.cbSize = sizeof description;
    description.style = style.style;
    description.lpfnWndProc = Window::Procedure;
    description.cbWndExtra = kClassExtraBytes;
    description.hInstance = platform::ThisModule();
    description.hCursor = style.cursor != nullptr ? LoadCursorW(nullptr, style.cursor) : nullptr;
    description.hbrBackground = style.background;
    return Classes().Get(GeneratedName(L"Own", key), description, DefWindowProcW, 0);
}

const WindowClass& WindowClass::Superclass(std::wstring_view systemClass) {
    const std::wstring base(systemClass);
    WNDCLASSEXW description{};
    description.cbSize = sizeof description;
    if (!GetClassInfoExW(nullptr, base.c_str(), &description)) {
        throw std::runtime_error("unknown system window class");
    }
    const WNDPROC baseProcedure = description.lpfnWndProc;
    const int extraOffset = description.cbWndExtra;
    description.cbWndExtra += kClassExtraBytes;
    description.lpfnWndProc = Window::Procedure;
    description.hInstance = platform::ThisModule();
    description.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
    return Classes().Get(GeneratedName(L"Super", base), description, baseProcedure, extraOffset);
}

}  // namespace win
