#pragma once
// The simulated R512K module: everything the demo's business object answers is derived from this one model,
// so that navigation, home table, graphs and view data agree with each other.

#include <array>
#include <map>
#include <string>
#include <vector>

namespace demo {

// Alert bits of a value, a block or an entry.
namespace alert {
constexpr unsigned kNone = 0x00;
constexpr unsigned kPreLow = 0x01;
constexpr unsigned kLow = 0x02;
constexpr unsigned kPreHigh = 0x04;
constexpr unsigned kHigh = 0x08;
constexpr unsigned kFailure = 0x10;
constexpr unsigned kPreAlertBits = kPreLow | kPreHigh;
constexpr unsigned kAlertBits = kLow | kHigh;
}  // namespace alert

// Block indexes as the control addresses them.
namespace block {
constexpr int kModule = 0;
constexpr int kFirstSegment = 1;
constexpr int kLastSegment = 8;
constexpr int kResource = 9;
constexpr int kTransducer = 10;
constexpr int kHome = 11;
}  // namespace block

// The control's application views.
enum class ViewId : long {
    Resource = 1001,
    TransducerBlock = 1002,
    Segment = 1003,
    Device = 1004,
    SelfTest = 1005,
    Home = 1006,
};

enum class DataMode : int { Parameter = 0, SelfTest = 1, Diagnosis = 2, Graph = 3 };

constexpr int kSegmentCount = block::kLastSegment - block::kFirstSegment + 1;

// A navigation tag: the block index in the high word, the device index in the low word.
constexpr unsigned long NavigationTag(int blockIndex, int deviceIndex) noexcept {
    return (static_cast<unsigned long>(blockIndex) << 16) | static_cast<unsigned long>(deviceIndex);
}

// A measured quantity of a segment, each number a fraction of its full scale.
struct Quantity {
    std::wstring label;
    double value = 0;
    double lowLimit = 0;
    double preLowLimit = 0;
    double preHighLimit = 0;
    double highLimit = 0;

    // The alert bits the value raises against its limits.
    unsigned AlertStatus() const noexcept;
};

struct FieldDevice {
    std::wstring tag;
    std::wstring description;
    unsigned alertStatus = alert::kNone;
};

struct Segment {
    std::wstring blockTag;
    std::wstring segmentTag;
    bool failed = false;
    bool monitored = false;
    std::vector<FieldDevice> devices;
    std::vector<Quantity> quantities;

    // The bits of its quantities, and the failure bit when the segment has failed.
    unsigned AlertStatus() const noexcept;
};

struct SelfTest {
    std::vector<std::wstring> failedTests;

    bool Passed() const noexcept { return failedTests.empty(); }
};

struct ModuleModel {
    std::wstring moduleTag;
    std::wstring moduleLabel;
    std::wstring resourceBlockTag;
    std::wstring transducerBlockTag;
    // The DTM state as the information document reports it.
    std::wstring state = L"Online";
    std::wstring dataSetState = L"allDataLoaded";
    std::wstring userLevel = L"maintenance";
    std::array<Segment, kSegmentCount> segments;
    SelfTest selfTest;
    // Values written by the user interface, by parameter id.
    std::map<long, std::wstring> writtenValues;

    // A believable module: eight segments, healthy ones and ones in pre-alert, alert and failure.
    static ModuleModel Simulated();

    // The segment of a block index 1 to 8, or null.
    const Segment* SegmentOf(int blockIndex) const noexcept;
    Segment* SegmentOf(int blockIndex) noexcept;
    // The device of a segment's block and a device index from 1, or null.
    const FieldDevice* DeviceOf(int blockIndex, int deviceIndex) const noexcept;

    // The transducer block reports the self test: a failed test counts as a failure.
    unsigned TransducerAlertStatus() const noexcept;
    // The union of every block's bits.
    unsigned ModuleAlertStatus() const noexcept;
};

}  // namespace demo
