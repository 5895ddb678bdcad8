/*
 * Builds a page's device controls from the ControlData nodes of its view data and hands them to
 * the page. CreateQVXControls walks the nodes in order, picks a builder by the node's controlType
 * and registers the result. The builders read their attributes and leave the common steps to
 * Build, which also cleans up after a failure. Ownership passes from the builder to the walk and
 * then to the page; a control the page refuses is destroyed at once. Parameter controls take a
 * longer way, because their limit fields are registered as controls of their own.
 */
#include "diagnosis/controls/QVXControlFactory.h"

#include <algorithm>
#include <exception>

#include "diagnosis/controls/CQVXBitEnumeratedControl.h"
#include "diagnosis/controls/CQVXButtonControl.h"
#include "diagnosis/controls/CQVXDiagnosisParamControl.h"
#include "diagnosis/controls/CQVXEnumControl.h"
#include "diagnosis/controls/CQVXLabelControl.h"
#include "diagnosis/controls/CQVXParamControl.h"
#include "diagnosis/controls/CQVXTextControl.h"
#include "diagnosis/controls/CQVXValueControl2.h"
#include "diagnosis/controls/IDevicePage.h"
#include "framework/controls/ElementReader.h"
#include "framework/support/Conversions.h"
#include "framework/support/Xml.h"
#include "framework/views/CApplicationViewCore.h"
#include "platform/com/Bstr.h"
#include "platform/core/Guard.h"

namespace {

using Builder = platform::Owned<IFdtControl> (*)(IXMLDOMNode*, int, IApplicationView*, IUIController*);

// Ties a controlType from the data to the function that builds it. A new kind of row needs an
// entry here, or its nodes are passed over.
struct ControlType {
    const wchar_t* name;
    Builder build;
};

// Compared exactly, in this order; "QVXLableControl" is how the data spell the label control.
constexpr ControlType kControlTypes[] = {
    {L"QVXParamControl", &CreateQVXParamControl},
    {L"QVXDiagnosisParamControl", &CreateQVXDiagnosisParamControl},
    {L"QVXTextControl", &CreateQVXTextControl},
    {L"QVXButtonControl", &CreateQVXButtonControl},
    {L"QVXBitEnumeratedControl", &CreateQVXBitEnumeratedControl},
    {L"QVXEnumControl", &CreateQVXEnumControl},
    {L"QVXValueControl", &CreateQVXValueControl},
    {L"QVXLableControl", &CreateQVXLabelControl},
};

// The page class that takes the controls of each page kind, by kind.
constexpr DevicePageClass kPageClassOfKind[] = {
    DevicePageClass::SegmentParam,    DevicePageClass::SegmentDiagnosis, DevicePageClass::DeviceParam,
    DevicePageClass::DeviceDiagnosis, DevicePageClass::Resource,         DevicePageClass::Resource,
    DevicePageClass::DeviceParam,     DevicePageClass::DeviceDiagnosis,
};

// Takes a dropped control's windows away at once; the object itself goes when its owner lets it go.
void Discard(platform::Owned<IFdtControl>& control) noexcept {
    // An empty pointer is allowed, and the reset leaves it empty, so a repeated call does nothing.
    if (control != nullptr) {
        control->Destroy();
        control.reset();
    }
}

// Destroys the control being built when its builder fails.
class DiscardOnFailure {
public:
    explicit DiscardOnFailure(platform::Owned<IFdtControl>& control) noexcept
        : control_(control), exceptions_(std::uncaught_exceptions()) {}
    ~DiscardOnFailure() {
        // Compares with the count at construction rather than with zero, so a build that runs
        // while another exception is unwinding does not lose its finished control.
        if (std::uncaught_exceptions() > exceptions_) {
            Discard(control_);
        }
    }
    DiscardOnFailure(const DiscardOnFailure&) = delete;
    DiscardOnFailure& operator=(const DiscardOnFailure&) = delete;

private:
    platform::Owned<IFdtControl>& control_;
    int exceptions_;
};

std::wstring RequiredText(const ElementReader& reader, const wchar_t* name) {
    auto text = reader.Attribute(name);
    // Only a missing attribute raises; one that is present but empty passes as empty text.
    if (!text) {
        com::Throw(E_POINTER);
    }
    return *text;
}

// Whether a node without a tag fails its build or still yields a control.
enum class Tag { Required, Optional };

// A builder step that does nothing.
struct NoStep {
    template <class Control>
    void operator()(Control&) const noexcept {}
};

// The value and label rows take the node's label when it has one.
auto LabelFrom(const ElementReader& reader) {
    // Holds the reader by reference, so the reader must outlive the Build call that runs this
    // step.
    return [&reader](auto& control) {
        if (const auto label = reader.Attribute(L"label")) {
            control.SetLabel(*label);
        }
    };
}

// What every builder does with the control it made: the step before its windows exist, its windows on the
// page, its tag, then the step that needs the windows. A failure on the way destroys the control.
template <class Control, class Before = NoStep, class After = NoStep>
platform::Owned<IFdtControl> Build(const ElementReader& reader, platform::Owned<Control> made, Tag tag,
                                   Before before = {}, After after = {}) {
    // Taken before ownership moves to the interface pointer, so that both steps still get the
    // control as its own class.
    Control& control = *made;
    platform::Owned<IFdtControl> result(made.release());
    // Declared after result and so destroyed before it: when a step throws, the control is still
    // there to be taken down.
    const DiscardOnFailure guard(result);
    before(control);
    control.Create();
    // A missing required tag raises only now, when the windows exist already; the guard destroys
    // them.
    control.SetTag(tag == Tag::Required ? RequiredText(reader, L"tag") : reader.Text(L"tag"));
    after(control);
    return result;
}

// Each limit field takes the tag of the nested ControlData of its alert type; one without stays untagged.
void TagLimitFields(IXMLDOMNode* node, CQVXParamControl& control) {
    // The loop number is at once the LimitField value and the alertType digit in the data: type 0
    // looks for ./ControlData[@alertType='0']. The high field is the last and is included.
    for (std::size_t type = 0; type <= CQVXParamControl::kHighField; ++type) {
        CQVXValueControl* field = control.GetLimitField(static_cast<CQVXParamControl::LimitField>(type));
        if (field == nullptr) {
            continue;
        }
        // Alert types are single digits, so the child is found by comparing the attribute as data.
        com::Ptr<IXMLDOMNode> child;
        const std::wstring path = L"./ControlData[@alertType='" + std::to_wstring(type) + L"']";
        com::ThrowIfFailed(node->selectSingleNode(com::Bstr(path).Get(), child.GetAddressOf()));
        // No nested node for the type is no error; the field simply gets no tag.
        if (child) {
            if (const auto tag = ElementReader(child.Get()).Attribute(L"tag")) {
                field->SetTag(*tag);
            }
        }
    }
}

void RegisterOrDiscard(int pageKind, IApplicationView* page, platform::Owned<IFdtControl>& control) {
    // On success the page owns the control. Discard accepts an empty pointer, so it does not
    // matter whether a refusal left one here.
    if (!RegisterControlWithPage(pageKind, page, control)) {
        Discard(control);
    }
}

// The limit fields first, in alert-type order, then the parameter itself.
void RegisterParameter(int pageKind, IApplicationView* page, platform::Owned<IFdtControl>& control) {
    // The caller has made sure by dynamic_cast that this is a parameter control. The raw pointer
    // stays good through the loop, as the control itself is handed over last.
    auto* parameter = static_cast<CQVXParamControl*>(control.get());
    for (std::size_t type = 0; type <= CQVXParamControl::kHighField; ++type) {
        const auto field = static_cast<CQVXParamControl::LimitField>(type);
        platform::Owned<IFdtControl> limit(parameter->TakeLimitField(field).release());
        // The parameter has no field of this type, so there is nothing to register.
        if (limit == nullptr) {
            continue;
        }
        if (!RegisterControlWithPage(pageKind, page, limit)) {
            // The parameter lets go of the refused field before it is destroyed; the other order
            // would have it forget a field already gone.
            parameter->ForgetLimitField(field);
            Discard(limit);
        }
    }
    RegisterOrDiscard(pageKind, page, control);
}

}  // namespace

bool RegisterControlWithPage(int pageKind, IApplicationView* page, platform::Owned<IFdtControl>& control) {
    // Kinds run from 0 to 7, the indexes of the table. For a kind outside it, or a page of another
    // class, the control stays with the caller, who must discard it.
    if (control == nullptr || pageKind < 0 || pageKind >= static_cast<int>(std::size(kPageClassOfKind))) {
        return false;
    }
    // The page has to be both a device page, which names its class, and a core view, which takes
    // the control. A null page fails both casts.
    const auto* devicePage = dynamic_cast<IDevicePage*>(page);
    auto* view = dynamic_cast<CApplicationViewCore*>(page);
    if (devicePage == nullptr || view == nullptr ||
        devicePage->GetDevicePageClass() != kPageClassOfKind[pageKind]) {
        return false;
    }
    return view->AddControl(std::move(control));
}

bool CreateQVXControls(const std::wstring& viewData, int pageKind, IApplicationView* page,
                       IUIController* controller) {
    if (page == nullptr || controller == nullptr) {
        return false;
    }
    // The loaded document is a temporary that lives until the inner call returns, so the raw
    // pointer stays valid throughout.
    return CreateQVXControls(LoadXmlDocument(viewData).Get(), pageKind, page, controller);
}

bool CreateQVXControls(IXMLDOMDocument2* viewData, int pageKind, IApplicationView* page,
                       IUIController* controller, RowCount* count) {
    if (page == nullptr || controller == nullptr) {
        return false;
    }
    // No document means no rows, which counts as success; count is left untouched.
    if (viewData == nullptr) {
        return true;
    }
    const auto* devicePage = dynamic_cast<const IDevicePage*>(page);
    const auto* view = dynamic_cast<const CApplicationViewCore*>(page);
    // Lives outside the guarded block, so that a control whose registration throws can still be
    // discarded after it.
    platform::Owned<IFdtControl> building;
    const bool done = platform::DropErrors([&] {
        com::Ptr<IXMLDOMNodeList> nodes;
        com::ThrowIfFailed(
            viewData->selectNodes(com::Bstr(L"./ViewData/ControlData").Get(), nodes.GetAddressOf()));
        long total = 0;
        com::ThrowIfFailed(nodes->get_length(&total));
        // Starts by assuming that all rows are shown; only a lack of room lowers the number. If
        // room ends at index 600 of 1000, shown becomes 600.
        if (count != nullptr) {
            *count = RowCount{total, total};
        }
        for (long index = 0; index < total; ++index) {
            // The id follows from the node's position, so the same data give the same ids on a
            // later run. A node that is passed over still uses up its id: the third node gets the
            // first id plus 2 in any case.
            const int controlId = kFirstDeviceControlId + static_cast<int>(index);
            // A row an earlier run made stays as it is: the page would refuse it again, so it is not built
            // only to be thrown away.
            if (view != nullptr && view->FindControl(controlId) != nullptr) {
                continue;
            }
            // A row the process has no windows left for is not begun: the page shows the rows before it.
            if (devicePage != nullptr && !devicePage->HasRoomForRow()) {
                if (count != nullptr) {
                    count->shown = index;
                }
                // Leaves the guarded block normally, so the call still answers true; the caller
                // learns of the missing rows from count.
                return;
            }
            com::Ptr<IXMLDOMNode> node;
            com::ThrowIfFailed(nodes->get_item(index, node.GetAddressOf()));
            // A node without a controlType raises and ends the walk with false. The rows
            // registered before it stay on the page.
            const std::wstring type = RequiredText(ElementReader(node.Get()), L"controlType");
            const auto* known = std::find_if(std::begin(kControlTypes), std::end(kControlTypes),
                                             [&](const ControlType& entry) { return type == entry.name; });
            // An unknown type is skipped without failing the run.
            if (known == std::end(kControlTypes)) {
                continue;
            }
            building = known->build(node.Get(), controlId, page, controller);
            // Decided by the class of the built control and not by its name in the data, so a
            // class derived from the parameter control also has its limit fields registered.
            if (dynamic_cast<CQVXParamControl*>(building.get()) != nullptr) {
                RegisterParameter(pageKind, page, building);
            } else {
                RegisterOrDiscard(pageKind, page, building);
            }
        }
    });
    // Empty after a walk without errors; otherwise this removes the control that was in hand when
    // the error came.
    Discard(building);
    return done;
}

platform::Owned<IFdtControl> CreateQVXParamControl(IXMLDOMNode* node, int controlId, IApplicationView* page,
                                                   IUIController* controller) {
    if (node == nullptr) {
        return nullptr;
    }
    const ElementReader reader(node);
    // The attributes are read before the control is made, so an error in reading them leaves
    // nothing to take down.
    const unsigned long alertMode = reader.AutomationUInt32(L"alertMode");
    const bool isAddress = reader.AutomationBool(L"isaddress");
    const bool isTag = reader.AutomationBool(L"istag");
    const bool reset = reader.AutomationBool(L"reset");
    const bool columnTitle = reader.AutomationBool(L"columnTitle");
    // The limit fields are tagged in the step after Create. The node is held by reference, which
    // is enough because Build runs the step before it returns.
    return Build(reader,
                 platform::MakeOwned<CQVXParamControl>(alertMode, controlId, page, controller, isAddress,
                                                       isTag, reset, columnTitle, true),
                 Tag::Required, NoStep{}, [&](CQVXParamControl& control) { TagLimitFields(node, control); });
}

platform::Owned<IFdtControl> CreateQVXDiagnosisParamControl(IXMLDOMNode* node, int controlId,
                                                            IApplicationView* page,
                                                            IUIController* controller) {
    if (node == nullptr) {
        return nullptr;
    }
    const ElementReader reader(node);
    const unsigned long alertMode = reader.AutomationUInt32(L"alertMode");
    const bool isAddress = reader.AutomationBool(L"isaddress");
    const bool isTag = reader.AutomationBool(L"istag");
    const bool columnTitle = reader.AutomationBool(L"columnTitle");
    // Unlike the parameter row, this one reads no reset attribute and takes no tags from nested
    // ControlData nodes.
    return Build(reader,
                 platform::MakeOwned<CQVXDiagnosisParamControl>(alertMode, controlId, page, controller,
                                                                isAddress, isTag, columnTitle, true),
                 Tag::Required);
}

platform::Owned<IFdtControl> CreateQVXTextControl(IXMLDOMNode* node, int controlId, IApplicationView* page,
                                                  IUIController* controller) {
    if (node == nullptr) {
        return nullptr;
    }
    // The temporary reader lasts until the whole Build call is done.
    return Build(ElementReader(node), platform::MakeOwned<CQVXTextControl>(controlId, page, controller),
                 Tag::Required);
}

platform::Owned<IFdtControl> CreateQVXButtonControl(IXMLDOMNode* node, int controlId, IApplicationView* page,
                                                    IUIController* controller) {
    if (node == nullptr) {
        return nullptr;
    }
    // The tag is required here, so a button node without one fails and ends the walk over the view
    // data.
    return Build(ElementReader(node),
                 platform::MakeOwned<CQVXButtonControl>(controlId, page, controller, true), Tag::Required);
}

platform::Owned<IFdtControl> CreateQVXValueControl(IXMLDOMNode* node, int controlId, IApplicationView* page,
                                                   IUIController* controller) {
    if (node == nullptr) {
        return nullptr;
    }
    const ElementReader reader(node);
    // The label has to wait until the windows exist: CQVXValueControl2::SetLabel can right-align
    // only a label window that is already there. The reader is a named local because the label
    // step refers to it.
    return Build(reader, platform::MakeOwned<CQVXValueControl2>(controlId, page, controller, true),
                 Tag::Optional, NoStep{}, LabelFrom(reader));
}

platform::Owned<IFdtControl> CreateQVXLabelControl(IXMLDOMNode* node, int controlId, IApplicationView* page,
                                                   IUIController* controller) {
    if (node == nullptr) {
        return nullptr;
    }
    const ElementReader reader(node);
    // Label rows may go without a tag, and a node without a label attribute leaves the control's
    // text as Create made it.
    return Build(reader, platform::MakeOwned<CQVXLabelControl>(controlId, page, controller, false),
                 Tag::Optional, NoStep{}, LabelFrom(reader));
}

platform::Owned<IFdtControl> CreateQVXBitEnumeratedControl(IXMLDOMNode* node, int controlId,
                                                           IApplicationView* page,
                                                           IUIController* controller) {
    if (node == nullptr) {
        return nullptr;
    }
    // The enumerators are set in the step before Create, so the control knows them when its
    // windows are made. An error while parsing them destroys the control through the guard in
    // Build.
    return Build(
        ElementReader(node), platform::MakeOwned<CQVXBitEnumeratedControl>(controlId, page, controller, true),
        Tag::Optional,
        [&](CQVXBitEnumeratedControl& control) { control.SetEnumerators(ParseBitEnumerators(node)); });
}

platform::Owned<IFdtControl> CreateQVXEnumControl(IXMLDOMNode* node, int controlId, IApplicationView* page,
                                                  IUIController* controller) {
    if (node == nullptr) {
        return nullptr;
    }
    // Needs no step of its own; the tag is the only attribute read here.
    return Build(ElementReader(node), platform::MakeOwned<CQVXEnumControl>(controlId, page, controller, true),
                 Tag::Optional);
}

CBitEnumeratorList ParseBitEnumerators(IXMLDOMNode* node) {
    CBitEnumeratorList entries;
    if (node == nullptr) {
        return entries;
    }
    com::Ptr<IXMLDOMNodeList> found;
    // Finds the entries at any depth below the node, in document order, and the list keeps that
    // order. None found gives an empty list, while a failed call raises.
    com::ThrowIfFailed(node->selectNodes(com::Bstr(L".//BitEnumerator").Get(), found.GetAddressOf()));
    long count = 0;
    com::ThrowIfFailed(found->get_length(&count));
    for (long index = 0; index < count; ++index) {
        com::Ptr<IXMLDOMNode> entry;
        com::ThrowIfFailed(found->get_item(index, entry.GetAddressOf()));
        const ElementReader reader(entry.Get());
        // The cast keeps the low 32 bits of the parsed value, the width in which an entry holds
        // its bits.
        entries.emplace_back(reader.Text(L"label"), reader.Text(L"tooltip"),
                             static_cast<std::uint32_t>(ParseULongLenient(reader.Text(L"value"))));
    }
    return entries;
}
