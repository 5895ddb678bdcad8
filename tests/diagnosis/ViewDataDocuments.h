#pragma once
// ViewData documents as the business object answers them, for each kind of page. The values and parameter
// ids depend on the block, so that a test sees which block a page shows; the tags do not, as for the
// business object's segments.

#include <string>

namespace device_testing {

// Parameter ids of the rows: the block times 100 plus the row's number; a limit adds a digit to its
// parameter's id (0 PreLow, 1 Low, 2 PreHigh, 3 High).
unsigned ParameterId(int block, int row);

// A segment's diagnosis data: a voltage with both alert sides, a current with the high side only and a
// text row; the root's alert status and monitor-only settings as given.
std::wstring SegmentDiagnosisData(int block, unsigned alertStatus = 0, const std::wstring& rootExtra = L"");
// A segment's parameter data: a voltage with its four limits, a bus address shown as an address, a
// current with the low side only and a transmission counter with a Reset button.
std::wstring SegmentParameterData(int block, const std::wstring& rootExtra = L"");
// A device's diagnosis data; for block 10 also the self test with the failed tests given ("" for none).
std::wstring DeviceDiagnosisData(int block, int device, const std::wstring& failedTests = L"");
// A device's parameter data: one parameter with limits and Reset, one button, one label and one value.
std::wstring DeviceParameterData(int block, int device);
// The resource block: every kind of row the page takes, and a button it leaves where it is.
std::wstring ResourceData(int block);
// The self test's answer: its status and the failed tests, one FailedTest element each.
std::wstring SelfTestData(int status, std::initializer_list<const wchar_t*> failed = {});

}  // namespace device_testing
