#include "demo/business/TextCatalog.h"

namespace demo {

TextCatalog::TextCatalog()
    : texts_{
          {std::wstring(kDtmNameKey), L"R512K Diagnostic Module"},
          {std::wstring(kPreLowAlertKey), L"The value is below its pre-alert limit"},
          {std::wstring(kLowAlertKey), L"The value is below its alert limit"},
          {std::wstring(kPreHighAlertKey), L"The value is above its pre-alert limit"},
          {std::wstring(kHighAlertKey), L"The value is above its alert limit"},
          {L"ACTIONTEXT_APPLY", L"&Apply"},
          {L"ACTIONTEXT_BACK", L"< Back"},
          {L"ACTIONTEXT_CANCEL", L"Cancel"},
          {L"ACTIONTEXT_GOTODEVICE", L"Go to device"},
          {L"ACTIONTEXT_GOTOSEGMENT", L"Go to segment"},
          {L"ACTIONTEXT_HELP", L"&Help"},
          {L"ACTIONTEXT_NEXT", L"Next >"},
          {L"ACTIONTEXT_OK", L"OK"},
          {L"ADDINTIONAL_INFO_ITALIC", L"simulated data"},
          {L"BUTTON_CAPTION_RESET", L"Reset"},
          {L"DEC_FORMAT", L"dec"},
          {L"DEVICE_DIAGNOSISPAGE_TITLE", L"Device diagnosis"},
          {L"DEVICE_PARAMPAGE_TITLE", L"Device parameters"},
          {L"DOWNLOADING_WARNING_TEXT",
           L"The changed values will be written to the module. Do you want to continue?"},
          {L"DOWNLOADING_WARNING_TITLE", L"Download to module"},
          {L"DTM_DESCRIPTION", L"Fieldbus diagnostic module R512K, DTM version %s"},
          {L"HEX_FORMAT", L"hex"},
          {L"HOMEVIEW_TITLE", L"Module overview"},
          {L"HOMEVIEW_TITLE_BLOCK", L"Block"},
          {L"HOMEVIEW_TITLE_BLOCK_TAG", L"Block tag"},
          {L"HOMEVIEW_TITLE_SEG_TAG", L"Segment tag"},
          {L"HOMEVIEW_TITLE_STATUS", L"Status"},
          {L"LABEL_ACTUAL", L"Actual"},
          {L"LABEL_ALERT", L"Alert"},
          {L"LABEL_ALERT_LIMIT", L"Alert limit"},
          {L"LABEL_HIGH", L"High"},
          {L"LABEL_LOW", L"Low"},
          {L"LABEL_PREALERT", L"Pre-alert"},
          {L"LABEL_PREALERT_LIMIT", L"Pre-alert limit"},
          {L"MONITOR_FLAG", L"[M]"},
          {L"ONLINEUI_CANNOT_CLOSE_UI", L"A method is still running. Close the user interface all the same?"},
          {L"ONLINEUI_MSGBOX_TITLE", L"Online diagnosis"},
          {L"QVX_VENDOR", L"Quillor Process Instruments"},
          {L"RESOURCBLOCK_PAGE_TITLE", L"Resource block"},
          {L"SEGMENT_DIAGNOSISPAGE_TITLE", L"Segment diagnosis"},
          {L"SEGMENT_GRAPHTAB_TITLE", L"Graph overview"},
          {L"SEGMENT_PARAMPAGE_TITLE", L"Segment parameters"},
          {L"SEGMENT_PARAMTAB_TITLE", L"Segment"},
          {L"SELFTEST_PAGE_TITLE", L"Self test"},
          {L"STB_PARAMPAGE_TITLE", L"Transducer block"},
          {L"TABHEADER_FIELDDIAGNOSIS", L"Field diagnosis"},
          {L"TABHEADER_USERCONFIG", L"User configuration"},
          {L"TOOLTIP_COMPARE", L"Compare with the data set"},
          {L"TOOLTIP_EXPORT", L"Export"},
          {L"TOOLTIP_HELP", L"Help"},
          {L"TOOLTIP_HEX", L"Show addresses in hexadecimal"},
          {L"TOOLTIP_MODIFY_ICON", L"The value has been changed"},
          {L"TOOLTIP_PRINT", L"Print"},
          // Numbered texts where the module's words differ from the built-in ones.
          {L"UI_TEXT_7", L"Communicating with the module"},
          {L"UI_TEXT_10", L"Module"},
          {L"UI_TEXT_11", L"Module locked"},
      } {}

const TextCatalog& TextCatalog::English() {
    static const TextCatalog catalog;
    return catalog;
}

std::optional<std::wstring> TextCatalog::Find(std::wstring_view key) const {
    const auto found = texts_.find(key);
    if (found == texts_.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace demo
