#pragma once
// The simulated R512K module: everything the demo's business object answers is derived from this one model,
// so that navigation, home table, graphs and view data agree with each other.

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

// The fields of a quantity that the segment pages show, in the order of their parameter ids.
enum class LimitField : int { Value = 0, PreLow = 1, Low = 2, PreHigh = 3, High = 4 };

// A measured quantity of a segment. Value and limits are fractions of the full scale; the pages show them
// in the quantity's unit.
struct Quantity {
    std::wstring label;
    std::wstring unit;
    // The measuring range runs from 0 to the full scale, in the unit.
    double fullScale = 1;
    int decimals = 1;
    double value = 0;
    double lowLimit = 0;
    double preLowLimit = 0;
    double preHighLimit = 0;
    double highLimit = 0;
    // While the module is online the value wanders around its nominal value, by up to the swing.
    double nominal = 0;
    double swing = 0;

    // The alert bits the value raises against its limits.
    unsigned AlertStatus() const noexcept;
    double Field(LimitField field) const noexcept;
    void SetField(LimitField field, double fraction) noexcept;
};

// Parameter ids of a segment's pages: the block in the thousands, the quantity (counted from 1) in the tens
// and the field in the ones. The link master address has an id of its own in each block. A device's ids
// lie above the devices' base, with the device index in the hundreds.
namespace parameter {
constexpr long kBlockStep = 1000;
constexpr long kDeviceStep = 100;
constexpr long kQuantityStep = 10;
constexpr long kAddressOffset = 900;
constexpr long kDeviceAddressOffset = 90;
constexpr long kFirstDeviceParameter = 100000;
// The control starts a segment's alarm optimisation for the action id of this plus the block index.
constexpr long kFirstMethodAction = 20000;
}  // namespace parameter

struct ParameterAddress {
    int blockIndex = 0;
    std::size_t quantity = 0;
    LimitField field = LimitField::Value;
};

long ParameterId(int blockIndex, std::size_t quantity, LimitField field) noexcept;
long AddressParameterId(int blockIndex) noexcept;
long DeviceParameterId(int blockIndex, int deviceIndex, std::size_t quantity, LimitField field) noexcept;
long DeviceAddressParameterId(int blockIndex, int deviceIndex) noexcept;
// The quantity field a parameter id names, when it names one of an existing segment quantity.
std::optional<ParameterAddress> QuantityParameterOf(long parameterId) noexcept;

struct FieldDevice {
    std::wstring tag;
    std::wstring description;
    unsigned alertStatus = alert::kNone;
    // What the module measures of the device's signal on the bus, in agreement with its alert status.
    std::vector<Quantity> quantities;
    unsigned nodeAddress = 0;
};

struct Segment {
    std::wstring blockTag;
    std::wstring segmentTag;
    bool failed = false;
    bool monitored = false;
    unsigned linkMasterAddress = 0;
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
    static constexpr std::wstring_view kOnline = L"Online";
    static constexpr std::wstring_view kOffline = L"Offline";
    static constexpr std::wstring_view kMaintenance = L"maintenance";
    static constexpr std::wstring_view kObserver = L"observer";

    std::wstring moduleTag;
    std::wstring moduleLabel;
    std::wstring resourceBlockTag;
    std::wstring transducerBlockTag;
    // The resource block's identification, as label and value.
    std::vector<std::pair<std::wstring, std::wstring>> identification;
    // The module's own supply and temperature, which the transducer block reports.
    std::vector<Quantity> moduleQuantities;
    // The DTM state as the information document reports it.
    std::wstring state{kOnline};
    std::wstring dataSetState = L"allDataLoaded";
    std::wstring userLevel{kMaintenance};
    std::array<Segment, kSegmentCount> segments;
    SelfTest selfTest;
    // Limits typed in the user interface, as fractions by parameter id, until Apply takes them over or
    // Cancel drops them.
    std::map<long, double> pendingLimits;
    // Drift steps taken so far.
    long driftStep = 0;

    // A believable module: eight segments, healthy ones and ones in pre-alert, alert and failure.
    static ModuleModel Simulated();

    // The segment of a block index 1 to 8, or null.
    const Segment* SegmentOf(int blockIndex) const noexcept;
    Segment* SegmentOf(int blockIndex) noexcept;
    // The device of a segment's block and a device index from 1, or null.
    const FieldDevice* DeviceOf(int blockIndex, int deviceIndex) const noexcept;

    // A quantity of a segment, or null.
    const Quantity* QuantityOf(int blockIndex, std::size_t quantity) const noexcept;

    bool IsOnline() const noexcept { return state == kOnline; }
    // One step of the simulation: every value moves along its drift.
    void Drift();

    // Keeps a limit typed for a parameter until Apply or Cancel. Answers "" when it is kept, else why it is
    // refused, in words for the user.
    std::wstring WriteLimit(long parameterId, std::wstring_view text);
    // The value or limit as the pages show it: a pending limit until it is applied or dropped.
    double ShownField(int blockIndex, std::size_t quantity, LimitField field) const;
    bool IsPending(int blockIndex, std::size_t quantity, LimitField field) const;
    void ApplyPendingLimits();
    void DropPendingLimits() noexcept { pendingLimits.clear(); }

    // The transducer block reports the self test: a failed test counts as a failure.
    unsigned TransducerAlertStatus() const noexcept;
    // The union of every block's bits.
    unsigned ModuleAlertStatus() const noexcept;
};

}  // namespace demo
