#include "framework/areas/CItalicTextControl.h"

namespace {

constexpr wchar_t kRichEditLibrary[] = L"riched20.dll";
constexpr wchar_t kRichEditClass[] = L"RichEdit20W";
constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | ES_READONLY;

}  // namespace

CItalicTextControl::CItalicTextControl() {
    // The library stays loaded for the life of the process: our superclass calls into its window procedure.
    if (GetModuleHandleW(kRichEditLibrary) == nullptr) {
        LoadLibraryW(kRichEditLibrary);
    }
}

HWND CItalicTextControl::Create(HWND parent) {
    return Window::Create(win::WindowClass::Superclass(kRichEditClass), {parent, RECT{}, kStyle, 0, L"", 0});
}

win::Result CItalicTextControl::OnMessage(const win::Message& message) {
    switch (message.id) {
        case WM_SETCURSOR: return win::Handled(TRUE);
        case WM_LBUTTONDOWN: return win::Handled(0);
        default: return Window::OnMessage(message);
    }
}
