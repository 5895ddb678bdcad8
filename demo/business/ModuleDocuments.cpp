#include "demo/business/ModuleDocuments.h"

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

std::wstring SegmentViewData(const Segment& segment, DataMode mode) {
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
    if (const Segment* segment = model.SegmentOf(blockIndex)) {
        if (deviceIndex == 0) {
            return SegmentViewData(*segment, mode);
        }
        const FieldDevice* device = model.DeviceOf(blockIndex, deviceIndex);
        return ViewDataRoot(device != nullptr ? device->alertStatus : alert::kNone).Text();
    }
    return ViewDataRoot(alert::kNone).Text();
}

}  // namespace demo
