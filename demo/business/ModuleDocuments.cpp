#include "demo/business/ModuleDocuments.h"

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

std::wstring SegmentLabel(int blockIndex) {
    return L"Segment " + std::to_wstring(blockIndex);
}

XmlElement Entry(unsigned long tag, std::wstring_view label, ViewId view, unsigned alertStatus) {
    XmlElement entry(L"Entry");
    entry.Attribute(L"tag", tag)
        .Attribute(L"label", label)
        .Attribute(L"assignedApplicationViewId", static_cast<long>(view))
        .Attribute(L"alertStatus", alertStatus);
    return entry;
}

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

std::wstring HomeViewData(const ModuleModel& model) {
    XmlElement root = ViewDataRoot(model.ModuleAlertStatus());
    root.Child(HomeRow(block::kModule, L"Module", model.moduleTag, model.ModuleAlertStatus()));
    root.Child(
        HomeRow(block::kTransducer, L"System", model.transducerBlockTag, model.TransducerAlertStatus()));
    for (int index = block::kFirstSegment; index <= block::kLastSegment; ++index) {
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

// A control's tag names its row and field within the page, the same in every segment: the segment view
// builds its page once and fills it, by tag, with the answer for whichever segment is selected. The
// parameter id still names the segment.
std::wstring ParameterTag(long parameterId) {
    return L"P" + std::to_wstring(parameterId % parameter::kBlockStep);
}

std::wstring ShownText(const Quantity& quantity, double fraction) {
    return FixedText(fraction * quantity.fullScale, quantity.decimals);
}

XmlElement ParameterRow(bool withLimits, long parameterId, std::wstring_view label) {
    XmlElement row(L"ControlData");
    row.Attribute(L"controlType", withLimits ? L"QVXParamControl" : L"QVXDiagnosisParamControl")
        .Attribute(L"tag", ParameterTag(parameterId))
        .Attribute(L"parameterID", parameterId)
        .Attribute(L"label", label);
    return row;
}

void SetRowKind(XmlElement& row, bool withLimits, unsigned alertMode, bool isAddress) {
    row.Attribute(L"alertMode", alertMode).Attribute(L"isaddress", isAddress ? 1 : 0).Attribute(L"istag", 0);
    if (withLimits) {
        row.Attribute(L"reset", 0);
    }
    row.Attribute(L"columnTitle", 0);
}

XmlElement QuantityRow(const ModuleModel& model, int blockIndex, std::size_t index, bool withLimits) {
    const Quantity& quantity = *model.QuantityOf(blockIndex, index);
    XmlElement row =
        ParameterRow(withLimits, ParameterId(blockIndex, index, LimitField::Value), quantity.label);
    SetRowKind(row, withLimits, kQuantityAlertMode, false);
    row.Attribute(L"value", ShownText(quantity, quantity.value))
        .Attribute(L"unit", quantity.unit)
        .Attribute(L"alertStatus", quantity.AlertStatus())
        .Attribute(L"lowAlertText", L"below limit")
        .Attribute(L"highAlertText", L"above limit")
        .Attribute(L"tooltipKeyForPreLowAlert", TextCatalog::kPreLowAlertKey)
        .Attribute(L"tooltipKeyForLowAlert", TextCatalog::kLowAlertKey)
        .Attribute(L"tooltipKeyForPreHighAlert", TextCatalog::kPreHighAlertKey)
        .Attribute(L"tooltipKeyForHighAlert", TextCatalog::kHighAlertKey);
    if (!withLimits) {
        return row;
    }
    bool anyPending = false;
    for (const auto& [alertType, field] : kLimitFields) {
        const long id = ParameterId(blockIndex, index, field);
        const bool pending = model.IsPending(blockIndex, index, field);
        anyPending = anyPending || pending;
        row.Child(XmlElement(L"ControlData")
                      .Attribute(L"tag", ParameterTag(id))
                      .Attribute(L"alertType", alertType)
                      .Attribute(L"parameterID", id)
                      .Attribute(L"value", ShownText(quantity, model.ShownField(blockIndex, index, field)))
                      .Attribute(L"unit", quantity.unit)
                      .Attribute(L"modified", pending ? 1 : 0));
    }
    return row.Attribute(L"modified", anyPending ? 1 : 0);
}

XmlElement AddressRow(const Segment& segment, int blockIndex, bool withLimits) {
    XmlElement row = ParameterRow(withLimits, AddressParameterId(blockIndex), L"Link master address");
    SetRowKind(row, withLimits, alert::kNone, true);
    return row.Attribute(L"value", segment.linkMasterAddress).Attribute(L"alertStatus", alert::kNone);
}

XmlElement OptimizationButton(int blockIndex) {
    return XmlElement(L"ControlData")
        .Attribute(L"controlType", L"QVXButtonControl")
        .Attribute(L"tag", AlarmOptimization::kActionText)
        .Attribute(L"label", AlarmOptimization::kButtonLabel)
        .Attribute(L"tooltip", L"Proposes better limits for the alarms of this segment")
        .Attribute(L"parameterID", parameter::kFirstMethodAction + blockIndex);
}

std::wstring SegmentViewData(const ModuleModel& model, int blockIndex, DataMode mode) {
    const Segment& segment = *model.SegmentOf(blockIndex);
    XmlElement root = ViewDataRoot(segment.AlertStatus());
    if (mode == DataMode::Graph) {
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
    root.Attribute(L"showmonitoronly", 1).Attribute(L"monitoronlychecked", segment.monitored ? 1 : 0);
    if (mode != DataMode::Parameter && mode != DataMode::Diagnosis) {
        return root.Text();
    }
    // The parameter page shows the limits as fields of their own; the diagnosis page only the alert state.
    const bool withLimits = mode == DataMode::Parameter;
    for (std::size_t index = 0; index < segment.quantities.size(); ++index) {
        root.Child(QuantityRow(model, blockIndex, index, withLimits));
    }
    root.Child(AddressRow(segment, blockIndex, withLimits));
    root.Child(OptimizationButton(blockIndex));
    return root.Text();
}

void AddFailedTests(XmlElement& parent, const SelfTest& selfTest) {
    for (const std::wstring& test : selfTest.failedTests) {
        parent.Child(XmlElement(L"FailedTest").Attribute(L"result", test));
    }
}

std::wstring TransducerViewData(const ModuleModel& model, DataMode mode) {
    const unsigned result = model.selfTest.Passed() ? kSelfTestPassed : kSelfTestFailed;
    if (mode == DataMode::SelfTest) {
        XmlElement root = ViewDataRoot(result);
        AddFailedTests(root, model.selfTest);
        return root.Text();
    }
    XmlElement selfTest(L"SelfTestData");
    selfTest.Attribute(L"alertStatus", result);
    AddFailedTests(selfTest, model.selfTest);
    return ViewDataRoot(model.TransducerAlertStatus()).Child(std::move(selfTest)).Text();
}

}  // namespace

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
    transducer.Child(Entry(NavigationTag(block::kTransducer, 1), L"Self test", ViewId::SelfTest,
                           model.TransducerAlertStatus()));
    module.Child(std::move(transducer));
    return XmlElement(L"UILayoutDescription")
        .Child(XmlElement(L"NavigationArea").Child(std::move(module)))
        .Text();
}

std::wstring ViewDataDocument(const ModuleModel& model, const ViewRequest& request) {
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
        const FieldDevice* device = model.DeviceOf(blockIndex, deviceIndex);
        return ViewDataRoot(device != nullptr ? device->alertStatus : alert::kNone).Text();
    }
    return ViewDataRoot(alert::kNone).Text();
}

}  // namespace demo
