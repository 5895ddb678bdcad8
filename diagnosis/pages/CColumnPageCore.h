#pragma once
#include "diagnosis/pages/CCommonPageCore.h"

// What the four column pages share: rows of device controls under the page's column headers, and clicks
// on their parameter rows (the row itself, or its Reset button).
class CColumnPageCore : public CCommonPageCore {
public:
    // Which parameter rows the page holds and how it places them.
    struct Columns {
        enum class Rows { Diagnosis, Parameter } rows;
        bool wideEnumerations;  // enumeration lists twice the value column's width
        bool resetBelow;        // each parameter's Reset button on the row below it
    };

    CColumnPageCore(UINT templateId, DevicePageClass pageClass, const Columns& columns, IPageHost* host,
                    com::Ptr<IDtmUiServices2> dtm);

protected:
    // The rows start 40 pixels below the label column, leaving room for the column headers.
    int FirstRowOffset() const override;
    int PlaceRow(IFdtControl* control, const std::wstring& type, int y, RowLayout& rows) override;
    win::Result OnMessage(const win::Message& message) override;
    const wchar_t* ParameterTypeName() const noexcept;

private:
    // The parameter rows that a click may name, in id order, with their parameter ids.
    win::Result OnCommand(const win::Message& message);

    Columns columns_;
};
