#pragma once
// The documents the benchmark's business object answers: a parameter page of many rows, a navigation of
// many segments and devices, a segment's graph data and the module's DTM information.

#include <string>

namespace bench {

// Navigation tags: the block index times 65536 plus the device index.
inline constexpr int kModuleBlock = 11;
inline constexpr int kDeviceView = 1004;
inline constexpr int kSegmentView = 1003;
inline constexpr int kHomeView = 1006;

// A device's parameter page: rows parameters, each with its four limits, a validator and a Reset button.
// Every row's value differs between generation 0 and 1; limits, labels and alert states do not.
std::wstring ParameterPage(int rows, int generation);
// The text of row's value in generation, as the page's edit shows it.
std::wstring ParameterValue(int row, int generation);

// The module with segments segments of devices devices each. Between generations every device's alert
// status changes (normal, pre-alert); labels, tags and views stay.
std::wstring Navigation(int segments, int devices, int generation);
// The label of a navigation entry.
std::wstring SegmentLabel(int segment);
std::wstring DeviceLabel(int segment, int device);

// A segment's graph data with quantities spokes. Every value differs between generation 0 and 1; labels
// and limits do not.
std::wstring GraphData(int quantities, int generation = 0);
// The home view's data: one row for the module.
std::wstring HomeData();
// A DTM information document of a module that is online.
std::wstring OnlineDtmInfo();

}  // namespace bench
