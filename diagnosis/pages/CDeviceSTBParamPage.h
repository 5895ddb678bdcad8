#pragma once
#include "diagnosis/pages/CColumnPageCore.h"
#include "diagnosis/pages/CCommonPage.h"
#include "resource.h"

// The parameter page of the device and transducer-block views: values and limits in their three columns,
// and below each parameter the button that resets it.
class CDeviceSTBParamPage : public CCommonPage<CDeviceSTBParamPage, IDD_PARAMETER_PAGE, CColumnPageCore> {
public:
    CDeviceSTBParamPage(IPageHost* host, com::Ptr<IDtmUiServices2> dtm, int blockIndex, int deviceIndex);

    int GetBlockIndex() const noexcept { return blockIndex_; }
    int GetDeviceIndex() const noexcept { return deviceIndex_; }

protected:
    win::Result OnMessage(const win::Message& message) override;

private:
    win::Result OnInitDialog();

    int blockIndex_;
    int deviceIndex_;
};
