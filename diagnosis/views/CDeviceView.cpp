#include "diagnosis/views/CDeviceView.h"

#include "diagnosis/model/DtmCommand.h"
#include "diagnosis/pages/CDeviceSTBDiagnosisPage.h"
#include "diagnosis/pages/CDeviceSTBParamPage.h"
#include "diagnosis/views/ViewIds.h"

platform::Owned<ICommonPage> CDeviceView::CreatePage() {
    switch (GetDataMode()) {
        case kDataModeParameter:
            return AdoptPage(
                platform::MakeOwned<CDeviceSTBParamPage>(this, Dtm(), GetBlockIndex(), GetDeviceIndex()),
                L"DEVICE_PARAMPAGE_TITLE", kHelpDevice);
        case kDataModeDiagnosis:
            return AdoptPage(
                platform::MakeOwned<CDeviceSTBDiagnosisPage>(this, Dtm(), GetBlockIndex(), GetDeviceIndex()),
                L"DEVICE_DIAGNOSISPAGE_TITLE", kHelpDevice);
        default: return nullptr;
    }
}

int CDeviceView::GetPageKind() {
    switch (GetDataMode()) {
        case kDataModeParameter: return kPageDeviceParam;
        case kDataModeDiagnosis: return kPageDeviceDiagnosis;
        default: return kPageNone;
    }
}
