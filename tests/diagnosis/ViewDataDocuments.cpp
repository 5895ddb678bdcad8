/*
 * Builds XML texts for tests by putting values into raw string templates. The larger functions
 * each hand Fill a template with named marks and a list of name and value pairs, while the self
 * test's answer is short enough to be joined piece by piece. Ids come from ParameterId, directly
 * or as text through Id, so a test that calls ParameterId gets the number the document carries.
 * Nothing is kept between calls. Values go in as they are, without XML escaping, so an apostrophe
 * or an ampersand in an argument changes the markup.
 */
#include "tests/diagnosis/ViewDataDocuments.h"

#include <utility>
#include <vector>

namespace device_testing {

namespace {

// The text with each "{name}" replaced by its value.
std::wstring Fill(std::wstring text, const std::vector<std::pair<std::wstring, std::wstring>>& values) {
    // The pairs run one after the other over the whole text, so a mark inside an inserted value is
    // still replaced if its own pair comes later in the list. A mark without a pair stays in the
    // text as written.
    for (const auto& [name, value] : values) {
        const std::wstring mark = L"{" + name + L"}";
        // The search goes on behind the inserted value, so a value that contains its own mark
        // cannot keep the loop running forever.
        for (std::size_t at = text.find(mark); at != std::wstring::npos;
             at = text.find(mark, at + value.size())) {
            text.replace(at, mark.size(), value);
        }
    }
    return text;
}

std::wstring Id(int block, int row) {
    return std::to_wstring(ParameterId(block, row));
}

}  // namespace

unsigned ParameterId(int block, int row) {
    // Block 10, row 3 gives 1003. Rows have to stay below 100, or blocks share ids: block 1 with
    // row 100 equals block 2 with row 0.
    return static_cast<unsigned>(block * 100 + row);
}

std::wstring SegmentDiagnosisData(int block, unsigned alertStatus, const std::wstring& rootExtra) {
    // The extra text lands inside the root's start tag, so it has to be attributes, not elements.
    // Only the root's status follows the argument; the rows keep 2, 4 and 0 whatever the root
    // says. Block 3 shows 23.5 V and 130 mA.
    return Fill(
        LR"(<ViewData alertStatus='{alert}' {extra}>
<ControlData controlType='QVXDiagnosisParamControl' tag='voltage' alertMode='15' isaddress='0' istag='0'
  columnTitle='0' label='Bus voltage' value='2{b}.5' unit='V' alertStatus='2' lowAlertText='Voltage low'
  highAlertText='Voltage high' tooltipKeyForLowAlert='TIP_LOW' parameterID='{id1}'/>
<ControlData controlType='QVXDiagnosisParamControl' tag='current' alertMode='12' isaddress='0' istag='0'
  columnTitle='0' label='Bus current' value='1{b}0' unit='mA' alertStatus='4' highAlertText='Rising'
  tooltipKeyForPreHighAlert='TIP_PREHIGH' parameterID='{id2}'/>
<ControlData controlType='QVXTextControl' tag='noise' label='Noise level' alertStatus='0'/>
<ControlData controlType='QVXEnumControl' tag='termination' label='Termination' value='on' parameterID='{id3}'>
  <ChoiceCollection><Choice caption='Terminated' tag='on'/><Choice caption='Open' tag='off'/></ChoiceCollection>
</ControlData>
</ViewData>)",
        {{L"alert", std::to_wstring(alertStatus)},
         {L"extra", rootExtra},
         {L"b", std::to_wstring(block)},
         {L"id1", Id(block, 1)},
         {L"id2", Id(block, 2)},
         {L"id3", Id(block, 3)}});
}

std::wstring SegmentParameterData(int block, const std::wstring& rootExtra) {
    // A limit's id is its parameter's id with the alertType digit written behind it as text: in
    // block 2 the voltage is 201 and its high limit 2013. The same number is row 13 of block 20,
    // so rows of that height would clash with limits. Block 2 shows 22.0 V, address 22, 120 mA and
    // 1207 transmissions.
    return Fill(
        LR"(<ViewData alertStatus='0' {extra}>
<ControlData controlType='QVXParamControl' tag='voltage' alertMode='15' isaddress='0' istag='1' reset='0'
  columnTitle='0' label='Bus voltage' value='2{b}.0' unit='V' alertStatus='0' parameterID='{id1}'>
  <Validator type='numericRange' min='0' max='40'/>
  <ControlData tag='voltage.prelow' alertType='0' value='18' parameterID='{id1}0'/>
  <ControlData tag='voltage.low' alertType='1' value='16' parameterID='{id1}1'/>
  <ControlData tag='voltage.prehigh' alertType='2' value='30' parameterID='{id1}2'/>
  <ControlData tag='voltage.high' alertType='3' value='32' parameterID='{id1}3'/>
</ControlData>
<ControlData controlType='QVXParamControl' tag='address' alertMode='0' isaddress='1' istag='1' reset='0'
  columnTitle='0' label='Bus address' value='2{b}' alertStatus='0' parameterID='{id2}'/>
<ControlData controlType='QVXParamControl' tag='current' alertMode='3' isaddress='0' istag='1' reset='1'
  columnTitle='0' label='Bus current' value='1{b}0' unit='mA' alertStatus='1' lowAlertText='Current low'
  parameterID='{id3}'>
  <ControlData tag='current.prelow' alertType='0' value='80' parameterID='{id3}0'/>
  <ControlData tag='current.low' alertType='1' value='60' parameterID='{id3}1'/>
</ControlData>
<ControlData controlType='QVXParamControl' tag='transmissions' alertMode='0' isaddress='0' istag='0' reset='1'
  columnTitle='0' label='Transmissions' value='1{b}07' alertStatus='0' parameterID='{id4}'/>
</ViewData>)",
        {{L"extra", rootExtra},
         {L"b", std::to_wstring(block)},
         {L"id1", Id(block, 1)},
         {L"id2", Id(block, 2)},
         {L"id3", Id(block, 3)},
         {L"id4", Id(block, 4)}});
}

std::wstring DeviceDiagnosisData(int block, int device, const std::wstring& failedTests) {
    // The self test is filled on its own first and then goes into the page as one value. Its
    // status follows from the argument: 0 without failed tests, otherwise 1. The failed tests
    // become element content, so they have to arrive as finished elements. For a block other than
    // 10 the argument has no effect.
    const std::wstring selfTest =
        block == 10 ? Fill(L"<SelfTestData alertStatus='{status}'>{tests}</SelfTestData>",
                           {{L"status", failedTests.empty() ? L"0" : L"1"}, {L"tests", failedTests}})
                    : L"";
    // The self test is the last pair, so nothing inside it is taken for a mark of this template.
    // The device number shows in the value, 14.2 for device 4, and the block only in the id.
    return Fill(
        LR"(<ViewData alertStatus='8'>
<ControlData controlType='QVXDiagnosisParamControl' tag='level' alertMode='15' isaddress='0' istag='0'
  columnTitle='0' label='Signal level' value='1{d}.2' unit='mV' alertStatus='8' highAlertText='Level high'
  parameterID='{id1}'/>
<ControlData controlType='QVXTextControl' tag='state' label='Device state' alertStatus='1'
  tooltipKeyForPreLowAlert='TIP_PRELOW'/>
{selfTest}</ViewData>)",
        {{L"d", std::to_wstring(device)}, {L"id1", Id(block, 1)}, {L"selfTest", selfTest}});
}

std::wstring DeviceParameterData(int block, int device) {
    // Device 4 shows a jitter of 40, well under the limits of 400 and 600; device 40 would already
    // reach the first. The filter's value is a choice's tag, not its caption. The alarms value 5
    // is 1 + 4, the values of the first and third enumerator.
    return Fill(
        LR"(<ViewData alertStatus='0'>
<ControlData controlType='QVXParamControl' tag='jitter' alertMode='12' isaddress='0' istag='1' reset='1'
  columnTitle='0' label='Jitter' value='{d}0' unit='ns' alertStatus='0' parameterID='{id1}'>
  <ControlData tag='jitter.prehigh' alertType='2' value='400' parameterID='{id1}2'/>
  <ControlData tag='jitter.high' alertType='3' value='600' parameterID='{id1}3'/>
</ControlData>
<ControlData controlType='QVXButtonControl' tag='identify' label='Identify device' parameterID='{id2}'/>
<ControlData controlType='QVXEnumControl' tag='filter' label='Filter' value='slow' unit='s' parameterID='{id3}'>
  <ChoiceCollection><Choice caption='Fast' tag='fast'/><Choice caption='Slow' tag='slow'/></ChoiceCollection>
</ControlData>
<ControlData controlType='QVXBitEnumeratedControl' tag='alarms' label='Alarms reported' value='5'
  parameterID='{id4}'>
  <BitEnumerator value='1' label='Low level' tooltip='Reports levels below the low limit'/>
  <BitEnumerator value='2' label='High level'/>
  <BitEnumerator value='4' label='Jitter'/>
</ControlData>
</ViewData>)",
        {{L"d", std::to_wstring(device)},
         {L"id1", Id(block, 1)},
         {L"id2", Id(block, 2)},
         {L"id3", Id(block, 3)},
         {L"id4", Id(block, 4)}});
}

std::wstring ResourceData(int block) {
    // Only the ids depend on the block here; the shown values are the same for each one. The rows
    // do not stand in the order of their ids, since the serial number has row 2 and the relay
    // cycles behind it row 1, so a test should go by tag or id and not by position.
    return Fill(
        LR"(<ViewData alertStatus='8'>
<ControlData controlType='QVXLableControl' tag='heading' label='Power supply'/>
<ControlData controlType='QVXValueControl' tag='serial' label='Serial number' value='R512K-0042'
  parameterID='{id2}'/>
<ControlData controlType='QVXParamControl' tag='wear' alertMode='12' isaddress='0' istag='1' reset='1'
  columnTitle='0' label='Relay cycles' value='1200' alertStatus='0' parameterID='{id1}'>
  <ControlData tag='wear.prehigh' alertType='2' value='9000' parameterID='{id1}2'/>
  <ControlData tag='wear.high' alertType='3' value='10000' parameterID='{id1}3'/>
</ControlData>
<ControlData controlType='QVXDiagnosisParamControl' tag='temperature' alertMode='8' isaddress='0' istag='0'
  columnTitle='0' label='Temperature' value='71' unit='C' alertStatus='8' highAlertText='Too hot'
  parameterID='{id3}'/>
<ControlData controlType='QVXTextControl' tag='supply' label='Supply redundant' alertStatus='0'/>
<ControlData controlType='QVXButtonControl' tag='restart' label='Restart' parameterID='{id4}'/>
<ControlData controlType='QVXBitEnumeratedControl' tag='channels' label='Supply channels' value='3'
  parameterID='{id5}'>
  <BitEnumerator value='1' label='Channel A'/>
  <BitEnumerator value='2' label='Channel B'/>
</ControlData>
<ControlData controlType='QVXEnumControl' tag='mode' label='Operating mode' value='auto' parameterID='{id6}'>
  <ChoiceCollection><Choice caption='Automatic' tag='auto'/><Choice caption='Manual' tag='manual'/></ChoiceCollection>
</ControlData>
</ViewData>)",
        {{L"id1", Id(block, 1)},
         {L"id2", Id(block, 2)},
         {L"id3", Id(block, 3)},
         {L"id4", Id(block, 4)},
         {L"id5", Id(block, 5)},
         {L"id6", Id(block, 6)}});
}

std::wstring SelfTestData(int status, std::initializer_list<const wchar_t*> failed) {
    // The status is not derived from the list: a caller may pass 0 together with failed tests. An
    // empty list leaves a root without children.
    std::wstring data = L"<ViewData alertStatus='" + std::to_wstring(status) + L"'>";
    for (const wchar_t* test : failed) {
        // Each entry must point to a text, because building a string from a null pointer is
        // undefined.
        data += L"<FailedTest result='" + std::wstring(test) + L"'/>";
    }
    return data + L"</ViewData>";
}

}  // namespace device_testing
