#include "demo/business/ModuleModel.h"

#include <utility>

namespace demo {

namespace {

// Limits every quantity of the simulation shares, as fractions of the full scale.
constexpr double kLowLimit = 0.15;
constexpr double kPreLowLimit = 0.25;
constexpr double kPreHighLimit = 0.75;
constexpr double kHighLimit = 0.85;

// The quantities a segment's diagnosis measures, with the values of one segment in this order.
constexpr std::array<const wchar_t*, 6> kQuantityLabels = {L"Voltage", L"Current",      L"Noise",
                                                           L"Jitter",  L"Signal level", L"Unbalance"};
using QuantityValues = std::array<double, kQuantityLabels.size()>;

std::vector<Quantity> Quantities(const QuantityValues& values) {
    std::vector<Quantity> quantities;
    for (std::size_t i = 0; i < values.size(); ++i) {
        quantities.push_back(
            {kQuantityLabels[i], values[i], kLowLimit, kPreLowLimit, kPreHighLimit, kHighLimit});
    }
    return quantities;
}

Segment MakeSegment(int number, std::wstring segmentTag, const QuantityValues& values,
                    std::vector<FieldDevice> devices) {
    Segment segment;
    segment.blockTag = L"DIAG-SEG-" + std::to_wstring(number);
    segment.segmentTag = std::move(segmentTag);
    segment.quantities = Quantities(values);
    segment.devices = std::move(devices);
    return segment;
}

}  // namespace

unsigned Quantity::AlertStatus() const noexcept {
    if (value < lowLimit) {
        return alert::kLow;
    }
    if (value < preLowLimit) {
        return alert::kPreLow;
    }
    if (value > highLimit) {
        return alert::kHigh;
    }
    if (value > preHighLimit) {
        return alert::kPreHigh;
    }
    return alert::kNone;
}

unsigned Segment::AlertStatus() const noexcept {
    unsigned bits = failed ? alert::kFailure : alert::kNone;
    for (const Quantity& quantity : quantities) {
        bits |= quantity.AlertStatus();
    }
    return bits;
}

ModuleModel ModuleModel::Simulated() {
    ModuleModel model;
    model.moduleTag = L"R512K-01";
    model.moduleLabel = L"R512K Diagnostic Module";
    model.resourceBlockTag = L"RB-R512K-01";
    model.transducerBlockTag = L"TB-R512K-01";

    // Values: voltage, current, noise, jitter, signal level, unbalance.
    model.segments = {
        MakeSegment(1, L"Boiler feed", {0.55, 0.48, 0.30, 0.35, 0.62, 0.40},
                    {{L"FT-101", L"Feed water flow"},
                     {L"PT-102", L"Drum pressure"},
                     {L"TT-103", L"Feed water temperature"}}),
        MakeSegment(2, L"Cooling water", {0.58, 0.50, 0.78, 0.42, 0.60, 0.38},
                    {{L"FT-201", L"Cooling water flow"}, {L"TT-202", L"Return temperature"}}),
        MakeSegment(3, L"Reactor R-300", {0.12, 0.52, 0.40, 0.45, 0.55, 0.44},
                    {{L"TT-301", L"Reactor temperature"},
                     {L"PT-302", L"Reactor pressure", alert::kHigh},
                     {L"AI-303", L"pH analyser"},
                     {L"FV-304", L"Feed valve"},
                     {L"TT-305", L"Jacket temperature"}}),
        MakeSegment(4, L"Tank farm", {0.50, 0.46, 0.33, 0.30, 0.22, 0.41},
                    {{L"LT-401", L"Tank 1 level"},
                     {L"LT-402", L"Tank 2 level", alert::kPreLow},
                     {L"LT-403", L"Tank 3 level"},
                     {L"TT-404", L"Tank 3 temperature"}}),
        MakeSegment(5, L"Dosing skid", {0.52, 0.47, 0.36, 0.33, 0.57, 0.42},
                    {{L"FV-501", L"Dosing valve", alert::kFailure}, {L"FT-502", L"Dosing flow"}}),
        MakeSegment(
            6, L"Steam header", {0.60, 0.51, 0.28, 0.31, 0.66, 0.37},
            {{L"PT-601", L"Header pressure"}, {L"TT-602", L"Steam temperature"}, {L"FT-603", L"Steam flow"}}),
        MakeSegment(7, L"Flare stack", {0.57, 0.90, 0.38, 0.80, 0.59, 0.43},
                    {{L"TT-701", L"Flare tip temperature", alert::kPreHigh},
                     {L"PT-702", L"Knock-out drum pressure"}}),
        MakeSegment(8, L"Utilities", {0.54, 0.49, 0.32, 0.34, 0.63, 0.39},
                    {{L"AT-801", L"Instrument air dew point"},
                     {L"FT-802", L"Nitrogen flow"},
                     {L"PT-803", L"Instrument air pressure"},
                     {L"LT-804", L"Condensate pot level"}}),
    };
    model.segments[4].failed = true;
    model.selfTest.failedTests = {L"Segment 5: power conditioner does not answer"};
    return model;
}

const Segment* ModuleModel::SegmentOf(int blockIndex) const noexcept {
    if (blockIndex < block::kFirstSegment || blockIndex > block::kLastSegment) {
        return nullptr;
    }
    return &segments[static_cast<std::size_t>(blockIndex - block::kFirstSegment)];
}

Segment* ModuleModel::SegmentOf(int blockIndex) noexcept {
    return const_cast<Segment*>(std::as_const(*this).SegmentOf(blockIndex));
}

const FieldDevice* ModuleModel::DeviceOf(int blockIndex, int deviceIndex) const noexcept {
    const Segment* segment = SegmentOf(blockIndex);
    if (segment == nullptr || deviceIndex < 1 ||
        static_cast<std::size_t>(deviceIndex) > segment->devices.size()) {
        return nullptr;
    }
    return &segment->devices[static_cast<std::size_t>(deviceIndex - 1)];
}

unsigned ModuleModel::TransducerAlertStatus() const noexcept {
    return selfTest.Passed() ? alert::kNone : alert::kFailure;
}

unsigned ModuleModel::ModuleAlertStatus() const noexcept {
    unsigned bits = TransducerAlertStatus();
    for (const Segment& segment : segments) {
        bits |= segment.AlertStatus();
        for (const FieldDevice& device : segment.devices) {
            bits |= device.alertStatus;
        }
    }
    return bits;
}

}  // namespace demo
