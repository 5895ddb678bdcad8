#pragma once
#include "diagnosis/pages/CCommonPage.h"
#include "resource.h"

// The resource view's one page: every kind of device control in one column of rows under its title,
// without column headers.
class CResourcePage : public CCommonPage<CResourcePage, IDD_RESOURCE_PAGE> {
public:
    CResourcePage(IPageHost* host, com::Ptr<IDtmUiServices2> dtm);

protected:
    // The rows start right under the label column: the page has no column headers.
    int FirstRowOffset() const override;
    int PlaceRow(IFdtControl* control, const std::wstring& type, int y, RowLayout& rows) override;
    win::Result OnMessage(const win::Message& message) override;

private:
    win::Result OnInitDialog();
};
