/*
 * Turns the module model into the XML documents the control reads: the module's state, the
 * navigation tree and the data of each page. ViewDataDocument picks a page by block and device,
 * and the page's function then adds rows according to the data mode. Quantities of segments,
 * devices and the module itself share QuantityRow, which gets ids, tags and limits through the
 * functions in RowFields. Nothing here changes the model or keeps state between calls.
 */
#include "demo/business/ModuleDocuments.h"

#include <functional>
#include <utility>

#include "demo/business/AlarmOptimization.h"
#include "demo/business/NumberText.h"
#include "demo/business/TextCatalog.h"
#include "demo/business/XmlElement.h"

namespace demo {

namespace {

// Self-test results as the self-test view reads them (not alert bits).
constexpr unsigned kSelfTestPassed = 0;
constexpr unsigned kSelfTestFailed = 1;

// Used by the home page and the navigation tree, so that a segment has the same label in both.
std::wstring SegmentLabel(int blockIndex) {
    return L"Segment " + std::to_wstring(blockIndex);
}

// The common part of every tree entry; NavigationDocument adds the monitoring mark and the
// children where an entry has them.
XmlElement Entry(unsigned long tag, std::wstring_view label, ViewId view, unsigned alertStatus) {
    XmlElement entry(L"Entry");
    entry.Attribute(L"tag", tag)
        .Attribute(L"label", label)
        .Attribute(L"assignedApplicationViewId", static_cast<long>(view))
        .Attribute(L"alertStatus", alertStatus);
    return entry;
}

// Every view-data document starts from this root. Its alertStatus holds alert bits, except on the
// self-test page, where it holds the test result.
XmlElement ViewDataRoot(unsigned alertStatus) {
    XmlElement root(L"ViewData");
    root.Attribute(L"alertStatus", alertStatus);
    return root;
}

XmlElement HomeRow(int blockIndex, std::wstring_view label, std::wstring_view blockTag,
                   unsigned alertStatus) {
    XmlElement row(L"ControlData");
    row.Attribute(L"blockIndex", blockIndex)
        .Attribute(L"label", label)
        .Attribute(L"blockTag", blockTag)
        .Attribute(L"alertStatus", alertStatus);
    return row;
}

// One row each for the module, the transducer block and the segments, in that order. Only segment
// rows carry a segmentTag.
std::wstring HomeViewData(const ModuleModel& model) {
    XmlElement root = ViewDataRoot(model.ModuleAlertStatus());
    root.Child(HomeRow(block::kModule, L"Module", model.moduleTag, model.ModuleAlertStatus()));
    root.Child(
        HomeRow(block::kTransducer, L"System", model.transducerBlockTag, model.TransducerAlertStatus()));
    for (int index = block::kFirstSegment; index <= block::kLastSegment; ++index) {
        // The result is used without a check, so the model must hold a segment for every index in
        // this range.
        const Segment& segment = *model.SegmentOf(index);
        root.Child(HomeRow(index, SegmentLabel(index), segment.blockTag, segment.AlertStatus())
                       .Attribute(L"segmentTag", segment.segmentTag));
    }
    return root.Text();
}

// Every quantity has limits on both sides.
constexpr unsigned kQuantityAlertMode = alert::kPreAlertBits | alert::kAlertBits;

// The limit fields below a parameter row, by the alert type the control reads from them.
constexpr std::pair<int, LimitField> kLimitFields[] = {
    {0, LimitField::PreLow}, {1, LimitField::Low}, {2, LimitField::PreHigh}, {3, LimitField::High}};

// A control's tag names its row and field within the page, the same on every block or device the page
// shows: a view builds its page once and fills it, by tag, with the answer for whichever segment or device
// is selected. The parameter id still names the block and the device.
std::wstring ParameterTag(long parameterId) {
    // The remainder drops the block: an id of two block steps plus 5 gives P5, and so does one of
    // three block steps plus 5.
    return L"P" + std::to_wstring(parameterId % parameter::kBlockStep);
}

std::wstring DeviceTag(long parameterId) {
    // The remainder by the device step drops the device as well as the block, so one field has one
    // tag on every device page.
    return L"D" + std::to_wstring(parameterId % parameter::kDeviceStep);
}

// Values and limits are kept as fractions of full scale and scaled only here: 0.25 of a full scale
// of 40 is shown as 10, with the quantity's number of decimals.
std::wstring ShownText(const Quantity& quantity, double fraction) {
    return FixedText(fraction * quantity.fullScale, quantity.decimals);
}

// Where the fields of a quantity's row come from.
struct RowFields {
    // QuantityRow calls this first and hands the id it gets to tag. The two functions below are
    // asked only for rows with limits.
    std::function<long(LimitField)> parameterId;
    std::function<std::wstring(long)> tag;
    // The field as shown, and whether it holds a change that Apply has not taken over yet.
    std::function<double(LimitField)> shown;
    std::function<bool(LimitField)> pending;
};

// The control type follows the page: parameter pages get the kind that can hold limit fields,
// diagnosis pages the plain one.
XmlElement ParameterRow(bool withLimits, long parameterId, std::wstring_view tag, std::wstring_view label) {
    XmlElement row(L"ControlData");
    row.Attribute(L"controlType", withLimits ? L"QVXParamControl" : L"QVXDiagnosisParamControl")
        .Attribute(L"tag", tag)
        .Attribute(L"parameterID", parameterId)
        .Attribute(L"label", label);
    return row;
}

// The reset attribute is written only for rows with limits; elsewhere the argument has no effect.
void SetRowKind(XmlElement& row, bool withLimits, unsigned alertMode, bool isAddress, bool reset) {
    row.Attribute(L"alertMode", alertMode).Attribute(L"isaddress", isAddress ? 1 : 0).Attribute(L"istag", 0);
    if (withLimits) {
        row.Attribute(L"reset", reset ? 1 : 0);
    }
    row.Attribute(L"columnTitle", 0);
}

// The row itself stands for the measured value, under the id and tag of LimitField::Value, and the
// four limits become its children. The alert status comes from the quantity, so a pending limit
// that is shown does not by itself alter it.
XmlElement QuantityRow(const Quantity& quantity, const RowFields& fields, bool withLimits, bool reset) {
    const long valueId = fields.parameterId(LimitField::Value);
    XmlElement row = ParameterRow(withLimits, valueId, fields.tag(valueId), quantity.label);
    SetRowKind(row, withLimits, kQuantityAlertMode, false, reset);
    row.Attribute(L"value", ShownText(quantity, quantity.value))
        .Attribute(L"unit", quantity.unit)
        .Attribute(L"alertStatus", quantity.AlertStatus())
        .Attribute(L"lowAlertText", L"below limit")
        .Attribute(L"highAlertText", L"above limit")
        .Attribute(L"tooltipKeyForPreLowAlert", TextCatalog::kPreLowAlertKey)
        .Attribute(L"tooltipKeyForLowAlert", TextCatalog::kLowAlertKey)
        .Attribute(L"tooltipKeyForPreHighAlert", TextCatalog::kPreHighAlertKey)
        .Attribute(L"tooltipKeyForHighAlert", TextCatalog::kHighAlertKey);
    // A diagnosis row ends here, without limit fields and without a modified mark.
    if (!withLimits) {
        return row;
    }
    // The row counts as modified when at least one of its limits is. With only the upper pre-alert
    // limit pending, the child with alertType 2 and the row get 1, and the other three children
    // get 0.
    bool anyPending = false;
    for (const auto& [alertType, field] : kLimitFields) {
        const long id = fields.parameterId(field);
        const bool pending = fields.pending(field);
        anyPending = anyPending || pending;
        row.Child(XmlElement(L"ControlData")
                      .Attribute(L"tag", fields.tag(id))
                      .Attribute(L"alertType", alertType)
                      .Attribute(L"parameterID", id)
                      .Attribute(L"value", ShownText(quantity, fields.shown(field)))
                      .Attribute(L"unit", quantity.unit)
                      .Attribute(L"modified", pending ? 1 : 0));
    }
    return row.Attribute(L"modified", anyPending ? 1 : 0);
}

// The fields of a quantity that the user interface cannot change through this module.
RowFields FixedFields(const Quantity& quantity, std::function<long(LimitField)> parameterId,
                      std::function<std::wstring(long)> tag) {
    // The lambda keeps a reference to the quantity, so the result must not outlive it. Both
    // callers use it up within the loop pass that made it.
    return {std::move(parameterId), std::move(tag),
            [&quantity](LimitField field) { return quantity.Field(field); },
            [](LimitField) { return false; }};
}

// An address is a plain number: it is not scaled like a quantity, has no unit or limit fields, and
// never shows an alert.
XmlElement AddressRow(long parameterId, std::wstring_view tag, std::wstring_view label, unsigned address,
                      bool withLimits) {
    XmlElement row = ParameterRow(withLimits, parameterId, tag, label);
    SetRowKind(row, withLimits, alert::kNone, true, false);
    return row.Attribute(L"value", address).Attribute(L"alertStatus", alert::kNone);
}

// The text to show goes into the label. There is no value and no parameter id, so such a row has
// nothing to write back.
XmlElement TextRow(std::wstring_view tag, std::wstring_view label, unsigned alertStatus) {
    return XmlElement(L"ControlData")
        .Attribute(L"controlType", L"QVXTextControl")
        .Attribute(L"tag", tag)
        .Attribute(L"label", label)
        .Attribute(L"alertStatus", alertStatus);
}

// The tag is the same on every segment page, and the parameter id tells the segments apart: the
// button of segment 2 has kFirstMethodAction plus 2.
XmlElement OptimizationButton(int blockIndex) {
    return XmlElement(L"ControlData")
        .Attribute(L"controlType", L"QVXButtonControl")
        .Attribute(L"tag", AlarmOptimization::kActionText)
        .Attribute(L"label", AlarmOptimization::kButtonLabel)
        .Attribute(L"tooltip", L"Proposes better limits for the alarms of this segment")
        .Attribute(L"parameterID", parameter::kFirstMethodAction + blockIndex);
}

std::wstring SegmentViewData(const ModuleModel& model, int blockIndex, DataMode mode) {
    // ViewDataDocument has already checked that this segment exists; another caller would have to
    // do the same.
    const Segment& segment = *model.SegmentOf(blockIndex);
    XmlElement root = ViewDataRoot(segment.AlertStatus());
    if (mode == DataMode::Graph) {
        // The graph gets bare fractions of full scale, not scaled text, and the limits in force.
        // Changes still pending do not show in it.
        for (const Quantity& quantity : segment.quantities) {
            root.Child(XmlElement(L"Quantity")
                           .Attribute(L"label", quantity.label)
                           .Attribute(L"value", quantity.value)
                           .Attribute(L"highLimit", quantity.highLimit)
                           .Attribute(L"prehighLimit", quantity.preHighLimit)
                           .Attribute(L"lowLimit", quantity.lowLimit)
                           .Attribute(L"prelowLimit", quantity.preLowLimit));
        }
        return root.Text();
    }
    // Set for every mode but the graph, so a mode without rows still tells the control about the
    // monitoring switch.
    root.Attribute(L"showmonitoronly", 1).Attribute(L"monitoronlychecked", segment.monitored ? 1 : 0);
    if (mode != DataMode::Parameter && mode != DataMode::Diagnosis) {
        return root.Text();
    }
    // The parameter page shows the limits as fields of their own; the diagnosis page only the alert state.
    const bool withLimits = mode == DataMode::Parameter;
    for (std::size_t index = 0; index < segment.quantities.size(); ++index) {
        // Shown values and pending marks come from the model, so a typed limit appears before
        // Apply has written it. The last two lambdas refer to the model and blockIndex but copy
        // the index of this pass.
        const RowFields fields{
            [=](LimitField field) { return ParameterId(blockIndex, index, field); }, ParameterTag,
            [&, index](LimitField field) { return model.ShownField(blockIndex, index, field); },
            [&, index](LimitField field) { return model.IsPending(blockIndex, index, field); }};
        root.Child(QuantityRow(segment.quantities[index], fields, withLimits, false));
    }
    const long addressId = AddressParameterId(blockIndex);
    root.Child(AddressRow(addressId, ParameterTag(addressId), L"Link master address",
                          segment.linkMasterAddress, withLimits));
    root.Child(OptimizationButton(blockIndex));
    return root.Text();
}

// A device's pages: its identity and communication, then what the module measures of its signal; the
// parameter page adds the limits and the node address.
std::wstring DeviceViewData(const FieldDevice& device, int blockIndex, int deviceIndex, DataMode mode) {
    XmlElement root = ViewDataRoot(device.alertStatus);
    if (mode != DataMode::Parameter && mode != DataMode::Diagnosis) {
        return root.Text();
    }
    const bool withLimits = mode == DataMode::Parameter;
    // D1 and D2 share their prefix with DeviceTag. A field whose id leaves 1 or 2 after division
    // by the device step would get the same tag as one of these rows.
    root.Child(TextRow(L"D1", device.tag + L": " + device.description, alert::kNone));
    // Only the failure bit counts here: a device with another alert still shows as answering, and
    // its alert stands in the root.
    const bool answers = (device.alertStatus & alert::kFailure) == 0;
    root.Child(TextRow(L"D2", answers ? L"Answers on the bus" : L"Does not answer reliably", alert::kNone));
    for (std::size_t index = 0; index < device.quantities.size(); ++index) {
        const Quantity& quantity = device.quantities[index];
        // Device limits are shown as they stand and are never marked as modified, because
        // FixedFields reports no pending changes.
        const RowFields fields = FixedFields(
            quantity,
            [=](LimitField field) { return DeviceParameterId(blockIndex, deviceIndex, index, field); },
            DeviceTag);
        // Unlike segment rows, device rows on the parameter page have reset set to 1.
        root.Child(QuantityRow(quantity, fields, withLimits, withLimits));
    }
    const long addressId = DeviceAddressParameterId(blockIndex, deviceIndex);
    root.Child(AddressRow(addressId, DeviceTag(addressId), L"Node address", device.nodeAddress, withLimits));
    return root.Text();
}

// The resource block's one page: the module's identification.
std::wstring ResourceViewData(const ModuleModel& model) {
    XmlElement root = ViewDataRoot(alert::kNone);
    root.Child(TextRow(L"R1", L"Block tag: " + model.resourceBlockTag, alert::kNone));
    // R1 is taken by the block tag, and the counter goes up before use, so the identification rows
    // are R2, R3 and so on. Their tags follow the order of the identification list.
    int row = 1;
    for (const auto& [label, value] : model.identification) {
        root.Child(XmlElement(L"ControlData")
                       .Attribute(L"controlType", L"QVXValueControl")
                       .Attribute(L"tag", L"R" + std::to_wstring(++row))
                       .Attribute(L"label", label)
                       .Attribute(L"value", value)
                       .Attribute(L"enabled", 0));
    }
    return root.Text();
}

// Adds one child per failed test and leaves the parent without children when there is none.
void AddFailedTests(XmlElement& parent, const SelfTest& selfTest) {
    for (const std::wstring& test : selfTest.failedTests) {
        parent.Child(XmlElement(L"FailedTest").Attribute(L"result", test));
    }
}

std::wstring TransducerViewData(const ModuleModel& model, DataMode mode) {
    // The test result is 0 or 1 and must not be mixed with alert bits. It goes to the root of the
    // self-test page and to the SelfTestData element of the other pages.
    const unsigned result = model.selfTest.Passed() ? kSelfTestPassed : kSelfTestFailed;
    if (mode == DataMode::SelfTest) {
        XmlElement root = ViewDataRoot(result);
        AddFailedTests(root, model.selfTest);
        return root.Text();
    }
    XmlElement root = ViewDataRoot(model.TransducerAlertStatus());
    if (mode == DataMode::Parameter || mode == DataMode::Diagnosis) {
        const bool withLimits = mode == DataMode::Parameter;
        for (std::size_t index = 0; index < model.moduleQuantities.size(); ++index) {
            const Quantity& quantity = model.moduleQuantities[index];
            const RowFields fields = FixedFields(
                quantity, [=](LimitField field) { return ParameterId(block::kTransducer, index, field); },
                ParameterTag);
            root.Child(QuantityRow(quantity, fields, withLimits, false));
        }
    }
    // Added in every mode but the self test's own, after the quantity rows if there are any.
    XmlElement selfTest(L"SelfTestData");
    selfTest.Attribute(L"alertStatus", result);
    AddFailedTests(selfTest, model.selfTest);
    return root.Child(std::move(selfTest)).Text();
}

}  // namespace

// The name is sent as a key of the text catalogue, not as readable text. State, data set state and
// user level come from the model; the remaining attributes are fixed.
std::wstring DtmInfoDocument(const ModuleModel& model) {
    return XmlElement(L"DTMInfo")
        .Attribute(L"name", TextCatalog::kDtmNameKey)
        .Attribute(L"state", model.state)
        .Attribute(L"dataSetState", model.dataSetState)
        .Attribute(L"userLevel", model.userLevel)
        .Attribute(L"isPrivateDialogEnabled", 1)
        .Attribute(L"isCommunicating", 0)
        .Attribute(L"modifiedInDevice", 0)
        .Text();
}

// The tree has the module at the top and below it the resource block, the segments with their
// devices, and the transducer block with its self test. Labels and alerts are read afresh on each
// call, so a control that reads it again after a state update sees the current alerts.
std::wstring NavigationDocument(const ModuleModel& model) {
    XmlElement module =
        Entry(NavigationTag(block::kHome, 0), model.moduleLabel, ViewId::Home, model.ModuleAlertStatus());
    // The resource block heads the module's list: the tree always puts its tag first.
    module.Child(Entry(NavigationTag(block::kResource, 0), L"Resource block", ViewId::Resource, alert::kNone)
                     .Attribute(L"Monitored", 0));
    for (int index = block::kFirstSegment; index <= block::kLastSegment; ++index) {
        const Segment& segment = *model.SegmentOf(index);
        XmlElement entry =
            Entry(NavigationTag(index, 0), SegmentLabel(index), ViewId::Segment, segment.AlertStatus());
        entry.Attribute(L"Monitored", segment.monitored ? 1 : 0);
        // Raised before use, so the first device gets 1. Index 0 stands for the segment itself,
        // and ViewDataDocument reads it that way.
        int deviceIndex = 0;
        for (const FieldDevice& device : segment.devices) {
            entry.Child(
                Entry(NavigationTag(index, ++deviceIndex), device.tag, ViewId::Device, device.alertStatus));
        }
        module.Child(std::move(entry));
    }
    // The transducer block carries the module's self test, so the self test sits below it.
    XmlElement transducer = Entry(NavigationTag(block::kTransducer, 0), L"Transducer block",
                                  ViewId::TransducerBlock, model.TransducerAlertStatus());
    transducer.Attribute(L"Monitored", 0);
    // The self test takes index 1 below the transducer block, as a device would below a segment,
    // but opens a view of its own.
    transducer.Child(Entry(NavigationTag(block::kTransducer, 1), L"Self test", ViewId::SelfTest,
                           model.TransducerAlertStatus()));
    module.Child(std::move(transducer));
    return XmlElement(L"UILayoutDescription")
        .Child(XmlElement(L"NavigationArea").Child(std::move(module)))
        .Text();
}

// Block 2 with device 0 gives the page of segment 2, and with device 3 the page of its third
// device. A block or device that does not exist is no error: it gets a root without rows or
// alerts, so the control always receives a document it can read.
std::wstring ViewDataDocument(const ModuleModel& model, const ViewRequest& request) {
    // The number is not checked here. A mode the pages do not know matches none of their
    // comparisons and adds no parameter rows.
    const auto mode = static_cast<DataMode>(request.dataMode);
    const auto blockIndex = static_cast<int>(request.blockIndex);
    const auto deviceIndex = static_cast<int>(request.deviceIndex);
    if (blockIndex == block::kHome) {
        return HomeViewData(model);
    }
    if (blockIndex == block::kTransducer) {
        return TransducerViewData(model, mode);
    }
    if (model.SegmentOf(blockIndex) != nullptr) {
        if (deviceIndex == 0) {
            return SegmentViewData(model, blockIndex, mode);
        }
        if (const FieldDevice* device = model.DeviceOf(blockIndex, deviceIndex)) {
            return DeviceViewData(*device, blockIndex, deviceIndex, mode);
        }
    }
    if (blockIndex == block::kResource) {
        return ResourceViewData(model);
    }
    return ViewDataRoot(alert::kNone).Text();
}

}  // namespace demo
