#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "DtmUiInterfaces.h"
#include "framework/views/CApplicationViewBase.h"
#include "platform/chart/PolarChart.h"
#include "platform/com/Object.h"
#include "platform/win/Handles.h"
#include "resource.h"

// The second tab of the segment view: a polar chart with a spoke for each thing the segment measures,
// its value as a black line above its limits, drawn as bands in the status colours (alert yellow
// outside, pre-alert blue, normal green in between). The data are fetched each time the page is
// activated; a resize draws the kept data again at the new size. The chart fills a picture control that
// never gets smaller than the page was when it was made: below that the page scrolls.
class CGraphOverviewPageEx : public CApplicationViewBase<CGraphOverviewPageEx, IDD_GRAPH_OVERVIEW_PAGE> {
public:
    // One entry per quantity in document order, in percent as the chart shows them.
    struct GraphData {
        std::vector<std::wstring> labels;
        std::vector<double> lowLimit;
        std::vector<double> preLowLimit;
        std::vector<double> highLimit;
        std::vector<double> preHighLimit;
        std::vector<double> value;
        std::vector<double> ring;

        friend bool operator==(const GraphData&, const GraphData&) = default;
    };

    CGraphOverviewPageEx(int blockIndex, com::Ptr<IDtmUiServices2> dtm);
    ~CGraphOverviewPageEx() override;

    // The segment view tells the page its segment before showing it.
    void SetBlockIndex(int blockIndex) noexcept { blockIndex_ = blockIndex; }
    int GetBlockIndex() const noexcept { return blockIndex_; }

    // Each activation fetches the segment's graph data again; it draws them and shows the new picture only
    // when they differ from what is shown.
    void Activate() override { Refresh(); }
    void Refresh();

    // The segment's graph data as the business object answers; empty when it offers no data interface.
    std::wstring GetViewData();
    static std::wstring FormatViewDescription(int blockIndex);
    // The quantities of a ViewData document; null when the text holds no ViewData element.
    static std::unique_ptr<GraphData> ParseGraphData(const std::wstring& viewData);
    // The chart of the data; without data, the empty plot.
    static chart::PolarChart CreateChart(const GraphData* data);

    const GraphData* GetData() const noexcept { return data_.get(); }
    // The last chart drawn; the picture control shows it.
    HBITMAP GetChartBitmap() const noexcept { return bitmap_.Get(); }

protected:
    win::Result OnMessage(const win::Message& message) override;

private:
    win::Result OnInitDialog();
    win::Result OnSize(const win::Message& message);
    void PlacePicture(const RECT& area);
    // Draws the data at the picture control's size and shows the result, unless the picture shown is of
    // the same data at that size already.
    void RenderChart();

    HWND picture_ = nullptr;  // forgotten at WM_DESTROY, so that nothing later draws into it
    win::UniqueBitmap bitmap_;
    SIZE drawnSize_{};           // the size bitmap_ was drawn at
    bool drawnCurrent_ = false;  // bitmap_ shows data_
    RECT initialClient_{};
    std::unique_ptr<GraphData> data_;
    int blockIndex_;
    com::Ptr<IDtmUiServices2> dtm_;
};
