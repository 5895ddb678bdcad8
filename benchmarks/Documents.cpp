/*
 * Joins strings into XML documents whose varying parts are worked out from the row, segment,
 * device, quantity and generation, so equal arguments give equal text. Another generation keeps
 * the structure and changes only values or alert states, which gives a refresh something to
 * update. Labels and parameter values come from functions of their own, so that callers can look
 * for exactly the text a document holds.
 */
#include "benchmarks/Documents.h"

namespace bench {

namespace {

std::wstring Number(int value) {
    return std::to_wstring(value);
}

int Tag(int block, int device) {
    // The device index takes the low 16 bits and must stay below 65536 for tags to be distinct.
    // Block 2 with device 3 gives 131072 + 3 = 131075.
    return block * 65536 + device;
}

}  // namespace

std::wstring ParameterValue(int row, int generation) {
    // Row 7 gives 7.25 in generation 0 and 7.75 in any other. The row is the whole part, so no two
    // rows share a value and a row can be found by its text.
    return Number(row) + L"." + Number(generation == 0 ? 25 : 75);
}

std::wstring ParameterPage(int rows, int generation) {
    // The order counts: the index is the alertType and the last digit of the parameterID, and it
    // sets the value. For row 3, index 2 gives the tag p3.prehigh, alertType 2, value 30 and
    // parameterID 10032.
    static constexpr const wchar_t* kLimits[] = {L"prelow", L"low", L"prehigh", L"high"};
    std::wstring text = L"<ViewData alertStatus='0'>";
    for (int row = 1; row <= rows; ++row) {
        const std::wstring tag = L"p" + Number(row);
        const std::wstring id = Number(1000 + row);
        text += L"<ControlData controlType='QVXParamControl' tag='" + tag +
                L"' alertMode='15' isaddress='0' istag='1' reset='1' columnTitle='0' label='Parameter " +
                Number(row) + L"' value='" + ParameterValue(row, generation) +
                L"' unit='V' alertStatus='0' lowAlertText='Too low' highAlertText='Too high' "
                L"tooltipKeyForLowAlert='TIP_LOW' tooltipKeyForHighAlert='TIP_HIGH' tooltip='Parameter " +
                Number(row) + L" of the device' parameterID='" + id + L"'>";
        text += L"<Validator type='numericRange' min='0' max='1000'/>";
        for (int limit = 0; limit < 4; ++limit) {
            text += L"<ControlData tag='" + tag + L"." + kLimits[limit] + L"' alertType='" + Number(limit) +
                    L"' value='" + Number(10 * (limit + 1)) + L"' parameterID='" + id + Number(limit) +
                    L"'/>";
        }
        text += L"</ControlData>";
    }
    return text + L"</ViewData>";
}

std::wstring SegmentLabel(int segment) {
    return L"Segment " + Number(segment);
}

std::wstring DeviceLabel(int segment, int device) {
    return L"Device " + Number(segment) + L"." + Number(device);
}

std::wstring Navigation(int segments, int devices, int generation) {
    std::wstring text = L"<UILayoutDescription><NavigationArea><Entry tag='" + Number(Tag(kModuleBlock, 0)) +
                        L"' label='R512K' assignedApplicationViewId='" + Number(kHomeView) +
                        L"' alertStatus='0'>";
    for (int segment = 1; segment <= segments; ++segment) {
        text += L"<Entry tag='" + Number(Tag(segment, 0)) + L"' label='" + SegmentLabel(segment) +
                L"' assignedApplicationViewId='" + Number(kSegmentView) + L"' alertStatus='0' Monitored='" +
                Number(segment == 1 ? 1 : 0) + L"'>";
        for (int device = 1; device <= devices; ++device) {
            // In generation 0 device 1 gets 1 and device 2 gets 0; generation 1 swaps them.
            // Neighbouring generations therefore differ at every device.
            const int alert = (device + generation) % 2 == 0 ? 0 : 1;
            text += L"<Entry tag='" + Number(Tag(segment, device)) + L"' label='" +
                    DeviceLabel(segment, device) + L"' assignedApplicationViewId='" + Number(kDeviceView) +
                    L"' alertStatus='" + Number(alert) + L"'/>";
        }
        text += L"</Entry>";
    }
    return text + L"</Entry></NavigationArea></UILayoutDescription>";
}

std::wstring GraphData(int quantities, int generation) {
    std::wstring text = L"<ViewData alertStatus='0'>";
    for (int quantity = 1; quantity <= quantities; ++quantity) {
        // Written after "0.", so it must keep two digits, which holds up to 63 quantities.
        // Quantity 5 gives 0.35 in generation 0 and, with 5 + 2 added, 0.42 in generation 1. The
        // remainder makes the steps 5, 6 or 7, so the outline changes its shape and not just its
        // size.
        const int percent = 30 + quantity + (generation == 0 ? 0 : 5 + quantity % 3);
        text += L"<ControlData label='Quantity " + Number(quantity) + L"' value='0." + Number(percent) +
                L"' highLimit='1.0' prehighLimit='0.8' lowLimit='0.1' prelowLimit='0.2'/>";
    }
    return text + L"</ViewData>";
}

std::wstring HomeData() {
    return L"<ViewData alertStatus='0'><ControlData blockIndex='0' label='Module' blockTag='R512K-01' "
           L"alertStatus='0'/></ViewData>";
}

std::wstring OnlineDtmInfo() {
    return L"<DTMInfo name='DTM_NAME' state='Online' dataSetState='default' userLevel='Maintenance' "
           L"isPrivateDialogEnabled='1' isCommunicating='0' modifiedInDevice='0'/>";
}

}  // namespace bench
