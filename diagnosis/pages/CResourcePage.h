#pragma once
#include "diagnosis/pages/CCommonPage.h"
#include "resource.h"

// The resource view's one page: every kind of device control in one column of rows under its title,
// without column headers.
class CResourcePage : public CCommonPage<CResourcePage, IDD_RESOURCE_PAGE> {
public:
    CResourcePage(IApplicationView* owner, com::Ptr<IDtmUiServices2> dtm);

    void ArrangeControls() override;

protected:
    win::Result OnMessage(const win::Message& message) override;

private:
    win::Result OnInitDialog();
    int PlaceRow(IFdtControl* control, int y, int rowHeight, bool& firstText);
};
