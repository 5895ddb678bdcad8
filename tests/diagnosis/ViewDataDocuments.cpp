#include "tests/diagnosis/ViewDataDocuments.h"

namespace device_testing {

namespace {

std::wstring Number(unsigned value) {
    return std::to_wstring(value);
}

// One limit of a parameter: a nested ControlData with its alert type.
std::wstring Limit(const std::wstring& tag, int type, const std::wstring& value, unsigned id) {
    return L"<ControlData tag='" + tag + L"' alertType='" + std::to_wstring(type) + L"' value='" + value +
           L"' parameterID='" + Number(id) + L"'/>";
}

}  // namespace

unsigned ParameterId(int block, int row) {
    return static_cast<unsigned>(block * 100 + row);
}

std::wstring SegmentDiagnosisData(int block, unsigned alertStatus, const std::wstring& rootExtra) {
    const std::wstring b = std::to_wstring(block);
    return L"<ViewData alertStatus='" + Number(alertStatus) + L"' " + rootExtra +
           L">"
           L"<ControlData controlType='QVXDiagnosisParamControl' tag='voltage' alertMode='15' isaddress='0' "
           L"istag='0' columnTitle='0' label='Bus voltage' value='2" +
           b +
           L".5' unit='V' alertStatus='2' "
           L"lowAlertText='Voltage low' highAlertText='Voltage high' tooltipKeyForLowAlert='TIP_LOW' "
           L"parameterID='" +
           Number(ParameterId(block, 1)) +
           L"'/>"
           L"<ControlData controlType='QVXDiagnosisParamControl' tag='current' alertMode='12' isaddress='0' "
           L"istag='0' columnTitle='0' label='Bus current' value='1" +
           b +
           L"0' unit='mA' alertStatus='4' "
           L"highAlertText='Current rising' tooltipKeyForPreHighAlert='TIP_PREHIGH' parameterID='" +
           Number(ParameterId(block, 2)) +
           L"'/>"
           L"<ControlData controlType='QVXTextControl' tag='noise' label='Noise level' alertStatus='0'/>"
           L"</ViewData>";
}

std::wstring SegmentParameterData(int block, const std::wstring& rootExtra) {
    const std::wstring b = std::to_wstring(block);
    const unsigned voltage = ParameterId(block, 1);
    return L"<ViewData alertStatus='0' " + rootExtra +
           L">"
           L"<ControlData controlType='QVXParamControl' tag='voltage' alertMode='15' isaddress='0' istag='1' "
           L"reset='1' columnTitle='0' label='Bus voltage' value='2" +
           b +
           L".0' unit='V' alertStatus='0' "
           L"parameterID='" +
           Number(voltage) +
           L"'>"
           L"<Validator type='numericRange' min='0' max='40'/>" +
           Limit(L"voltage.prelow", 0, L"18", voltage + 10) + Limit(L"voltage.low", 1, L"16", voltage + 11) +
           Limit(L"voltage.prehigh", 2, L"30", voltage + 12) +
           Limit(L"voltage.high", 3, L"32", voltage + 13) +
           L"</ControlData>"
           L"<ControlData controlType='QVXParamControl' tag='address' alertMode='0' isaddress='1' istag='1' "
           L"reset='0' columnTitle='0' label='Bus address' value='2" +
           b + L"' alertStatus='0' parameterID='" + Number(ParameterId(block, 2)) +
           L"'/>"
           L"<ControlData controlType='QVXParamControl' tag='current' alertMode='3' isaddress='0' istag='1' "
           L"reset='1' columnTitle='0' label='Bus current' value='1" +
           b +
           L"0' unit='mA' alertStatus='1' "
           L"lowAlertText='Current low' parameterID='" +
           Number(ParameterId(block, 3)) + L"'>" +
           Limit(L"current.prelow", 0, L"80", ParameterId(block, 3) + 10) +
           Limit(L"current.low", 1, L"60", ParameterId(block, 3) + 11) + L"</ControlData></ViewData>";
}

std::wstring DeviceDiagnosisData(int block, int device, const std::wstring& failedTests) {
    const std::wstring d = std::to_wstring(device);
    std::wstring data =
        L"<ViewData alertStatus='8'>"
        L"<ControlData controlType='QVXDiagnosisParamControl' tag='level' alertMode='15' "
        L"isaddress='0' istag='0' columnTitle='0' label='Signal level' value='1" +
        d + L".2' unit='mV' alertStatus='8' highAlertText='Level high' parameterID='" +
        Number(ParameterId(block, 1)) +
        L"'/>"
        L"<ControlData controlType='QVXTextControl' tag='state' label='Device state' "
        L"alertStatus='1' tooltipKeyForPreLowAlert='TIP_PRELOW'/>";
    if (block == 10) {
        data += L"<SelfTestData alertStatus='" + std::wstring(failedTests.empty() ? L"0" : L"1") + L"'>" +
                failedTests + L"</SelfTestData>";
    }
    return data + L"</ViewData>";
}

std::wstring DeviceParameterData(int block, int device) {
    const std::wstring d = std::to_wstring(device);
    const unsigned jitter = ParameterId(block, 1);
    return L"<ViewData alertStatus='0'>"
           L"<ControlData controlType='QVXParamControl' tag='jitter' alertMode='12' isaddress='0' istag='1' "
           L"reset='1' columnTitle='0' label='Jitter' value='" +
           d +
           L"0' unit='ns' alertStatus='0' "
           L"parameterID='" +
           Number(jitter) + L"'>" + Limit(L"jitter.prehigh", 2, L"400", jitter + 12) +
           Limit(L"jitter.high", 3, L"600", jitter + 13) +
           L"</ControlData>"
           L"<ControlData controlType='QVXButtonControl' tag='identify' label='Identify device' "
           L"parameterID='" +
           Number(ParameterId(block, 2)) +
           L"'/>"
           L"</ViewData>";
}

std::wstring ResourceData(int block) {
    const unsigned wear = ParameterId(block, 1);
    return L"<ViewData alertStatus='8'>"
           L"<ControlData controlType='QVXLableControl' tag='heading' label='Power supply'/>"
           L"<ControlData controlType='QVXValueControl' tag='serial' label='Serial number' "
           L"value='R512K-0042' "
           L"parameterID='" +
           Number(ParameterId(block, 2)) +
           L"'/>"
           L"<ControlData controlType='QVXParamControl' tag='wear' alertMode='12' isaddress='0' istag='1' "
           L"reset='1' columnTitle='0' label='Relay cycles' value='1200' alertStatus='0' parameterID='" +
           Number(wear) + L"'>" + Limit(L"wear.prehigh", 2, L"9000", wear + 12) +
           Limit(L"wear.high", 3, L"10000", wear + 13) +
           L"</ControlData>"
           L"<ControlData controlType='QVXDiagnosisParamControl' tag='temperature' alertMode='8' "
           L"isaddress='0' "
           L"istag='0' columnTitle='0' label='Temperature' value='71' unit='C' alertStatus='8' "
           L"highAlertText='Too hot' parameterID='" +
           Number(ParameterId(block, 3)) +
           L"'/>"
           L"<ControlData controlType='QVXTextControl' tag='supply' label='Supply redundant' "
           L"alertStatus='0'/>"
           L"<ControlData controlType='QVXButtonControl' tag='restart' label='Restart' parameterID='" +
           Number(ParameterId(block, 4)) +
           L"'/>"
           L"</ViewData>";
}

std::wstring SelfTestData(int status, std::initializer_list<const wchar_t*> failed) {
    std::wstring data = L"<ViewData alertStatus='" + std::to_wstring(status) + L"'>";
    for (const wchar_t* test : failed) {
        data += L"<FailedTest result='" + std::wstring(test) + L"'/>";
    }
    return data + L"</ViewData>";
}

}  // namespace device_testing
