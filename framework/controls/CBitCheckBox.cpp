#include "framework/controls/CBitCheckBox.h"

#include "framework/controls/CBitControlBase.h"

void CBitCheckBox::SetChecked(bool checked) {
    SendMessageW(Hwnd(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool CBitCheckBox::IsChecked() const {
    return SendMessageW(Hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

win::Result CBitCheckBox::OnMessage(const win::Message& message) {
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
