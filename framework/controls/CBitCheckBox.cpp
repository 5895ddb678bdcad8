#include "framework/controls/CBitCheckBox.h"

#include <algorithm>

#include "framework/controls/CBitControlBase.h"
#include "platform/win/FittedText.h"

namespace {

// The gap between the box's mark and its text, and the room kept at its right end.
constexpr int kTextGap = 6;

// A button shows "&" as the mark of a mnemonic; an entry's label is shown as it stands.
std::wstring LiteralCaption(const std::wstring& label) {
    std::wstring caption;
    for (const wchar_t c : label) {
        caption += c;
        if (c == L'&') {
            caption += L'&';
        }
    }
    return caption;
}

}  // namespace

void CBitCheckBox::SetLabel(const std::wstring& label) {
    label_ = label;
    ShowLabel();
}

void CBitCheckBox::ShowLabel() {
    if (!IsWindow()) {
        return;
    }
    RECT client{};
    GetClientRect(Hwnd(), &client);
    const int room = client.right - client.left - GetSystemMetrics(SM_CXMENUCHECK) - kTextGap;
    // A box not given its size yet keeps the whole label until it is.
    const std::wstring caption = LiteralCaption(
        client.right > client.left ? win::FittedLine(Hwnd(), label_, std::max(room, 1)) : label_);
    std::wstring shown(static_cast<std::size_t>(GetWindowTextLengthW(Hwnd())) + 1, L'\0');
    shown.resize(
        static_cast<std::size_t>(GetWindowTextW(Hwnd(), shown.data(), static_cast<int>(shown.size()))));
    // An unchanged caption is left alone, so that a refresh does not make the box repaint.
    if (shown != caption) {
        SetWindowTextW(Hwnd(), caption.c_str());
    }
}

void CBitCheckBox::SetChecked(bool checked) {
    SendMessageW(Hwnd(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool CBitCheckBox::IsChecked() const {
    return SendMessageW(Hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

win::Result CBitCheckBox::OnMessage(const win::Message& message) {
    if (message.id == WM_SIZE) {
        ShowLabel();
        return win::NotHandled();
    }
    if (message.id == win::Reflected(WM_COMMAND) && HIWORD(message.wParam) == BN_CLICKED &&
        owner_ != nullptr) {
        if (clickable_) {
            owner_->OnBoxToggled(mask_, IsChecked());
        } else {
            // The click changes nothing, so the box goes back to what the value says.
            owner_->SetChecks();
        }
    }
    return win::NotHandled();
}
