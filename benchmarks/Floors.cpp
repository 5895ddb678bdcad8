#include "benchmarks/Floors.h"

#include <stdexcept>

#include "benchmarks/Documents.h"
#include "framework/support/Msxml.h"
#include "platform/com/Bstr.h"
#include "platform/com/Object.h"

namespace bench {

namespace {

constexpr int kEditWidth = 150;
constexpr int kEditHeight = 20;
constexpr int kColumns = 4;

}  // namespace

void ParseOnce(const std::wstring& text) {
    com::Ptr<IXMLDOMDocument2> document;
    if (FAILED(CoCreateInstance(__uuidof(DOMDocument30), nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(document.GetAddressOf())))) {
        throw std::runtime_error("no MSXML 3.0");
    }
    VARIANT_BOOL loaded = VARIANT_FALSE;
    if (FAILED(document->loadXML(com::Bstr(text).Get(), &loaded)) || loaded != VARIANT_TRUE) {
        throw std::runtime_error("the floor's document does not parse");
    }
}

EditWindows::EditWindows(int count, int width, int height) : host_(width, height) {
    ShowWindow(host_.Hwnd(), SW_SHOWNOACTIVATE);
    for (int i = 0; i < count; ++i) {
        const int x = (i % kColumns) * (kEditWidth + 10);
        const int y = (i / kColumns) * (kEditHeight + 2);
        edits_.push_back(CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_RIGHT | ES_AUTOHSCROLL,
                                         x, y, kEditWidth, kEditHeight, host_.Hwnd(), nullptr, nullptr,
                                         nullptr));
        SendMessageW(edits_.back(), WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                     FALSE);
    }
    UpdateWindow(host_.Hwnd());
}

void EditWindows::SetTexts(int generation) {
    for (std::size_t i = 0; i < edits_.size(); ++i) {
        SetWindowTextW(edits_[i], ParameterValue(static_cast<int>(i) + 1, generation).c_str());
    }
    RedrawWindow(host_.Hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

}  // namespace bench
