#pragma once
// A simulated business object with a control registered at it, as the tests of its behaviour need it: the
// control records every update that the object pushes, and the fixture asks the object what the user
// interface asks.

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DtmUiInterfaces.h"
#include "Fdt100.h"
#include "demo/business/BusinessObject.h"
#include "platform/com/Object.h"
#include "tests/demo/XmlTestDocument.h"

namespace testing_support {

// A control as far as the business object sees one: it registers and takes updates.
class UpdateRecorder : public com::Object<IDtmActiveXControl, IUpdateUI> {
public:
    struct Received {
        long kind;
        std::wstring text;
    };
    std::vector<Received> received;
    // Takes each update after it was recorded, as a control's update handling does.
    std::function<void(long, const std::wstring&)> handle;

    // The texts received with one kind, oldest first.
    std::vector<std::wstring> TextsOf(long kind) const;

    STDMETHODIMP GetTypeInfoCount(UINT* count) noexcept override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                        UINT*) noexcept override {
        return E_NOTIMPL;
    }
    STDMETHODIMP Init(BSTR, BSTR, IUnknown*, VARIANT_BOOL*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP PrepareToRelease(VARIANT_BOOL*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP UpdateUI(long kind, VARIANT data) noexcept override;

protected:
    void* QueryOther(REFIID iid) noexcept override;
};

// "<ViewDescription blockIndex='3' deviceIndex='0' dataMode='2' paramID='0'/>"
std::wstring Description(int blockIndex, int deviceIndex, int dataMode);
// The attribute's text, or "<absent>".
std::wstring AttributeOf(IXMLDOMNode* node, std::wstring_view name);

class BusinessObjectSession : public testing::Test {
protected:
    static constexpr long kTarget = 2;
    static constexpr long kUpdateMethodView = 5000;
    static constexpr long kUpdateMethodEnd = 5001;

    BusinessObjectSession();
    ~BusinessObjectSession() override;

    // Registers the recorder; the object's clock runs from then on while the module is online.
    void Register();
    XmlTestDocument ViewData(int blockIndex, int deviceIndex, int dataMode);
    // The answer of IDtmUiData::WriteValue.
    std::wstring Write(long parameterId, std::wstring_view value);
    void Command(long command, std::wstring_view document = L"");
    // Pumps until every queued update has been handed to the recorder.
    bool PumpUntilDelivered();

    com::Ptr<demo::BusinessObject> object_;
    com::Ptr<IDtmUiData> data_;
    com::Ptr<IDtmUiMethod> method_;
    com::Ptr<UpdateRecorder> recorder_ = com::Make<UpdateRecorder>();
};

}  // namespace testing_support
