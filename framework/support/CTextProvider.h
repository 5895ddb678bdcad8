#pragma once
#include <string>

#include "DtmUiInterfaces.h"
#include "framework/contracts/ITextResource.h"
#include "platform/com/Object.h"

// Asks the business object for texts by key. Numbered texts fall back to built-in English defaults; a key
// nobody knows reads as "##" followed by the key.
class CTextProvider : public ITextResource {
public:
    CTextProvider();

    void SetTextSource(const com::Ptr<IDtmUiServices>& source) { source_ = source; }
    void SetTextSource2(const com::Ptr<IDtmUiServices2>& source) { source2_ = source; }

    std::wstring GetTextByKey(const std::wstring& key) override;
    std::wstring GetTextById(int id) override;
    // The business object's text, or the key itself when it knows none.
    std::wstring GetTextOrKey(const std::wstring& key);

    // The default text of a numbered text, or "##UI_TEXT_" and the number when it has none.
    static std::wstring GetDefaultUIText(int id);

private:
    bool LookUpText(const std::wstring& key, std::wstring& text);
    // The answer of whichever source is attached; false without one, or when the call fails or sets no
    // string.
    bool AskSource(const std::wstring& key, std::wstring& answer);

    com::Ptr<IDtmUiServices> source_;
    com::Ptr<IDtmUiServices2> source2_;
};
