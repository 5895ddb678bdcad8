/*
 * Builds the simulated module from fixed tables and then answers for its values, limits and alert
 * bits. Measured values and limits are stored as fractions of a full scale, so one set of
 * thresholds fits quantities in different units. Drift recomputes the segment values from their
 * nominal values, and segment alert bits are worked out afresh on each call, while a device's bits
 * are settled once when its segment is built. A typed limit travels as a parameter id: WriteLimit
 * decodes and checks it, keeps it in pendingLimits where ShownField finds it, and
 * ApplyPendingLimits writes it into the segment, after which it counts for the alerts.
 */
#include "demo/business/ModuleModel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "demo/business/NumberText.h"

namespace demo {

namespace {

// Limits every quantity of the simulation shares, as fractions of the full scale.
constexpr double kLowLimit = 0.15;
// The four limits must rise from low to high, because Quantity::AlertStatus tests the outer limit
// before the inner one on each side. A value from 0.15 up to just under 0.25 is in pre-alert, a
// smaller one in alert.
constexpr double kPreLowLimit = 0.25;
constexpr double kPreHighLimit = 0.75;
constexpr double kHighLimit = 0.85;

// Each segment's link master sits at this address plus the segment number.
constexpr unsigned kFirstLinkMasterAddress = 0x10;

// How far a quiet value wanders while online, as a fraction of its full scale.
constexpr double kQuietSwing = 0.015;
// How far the drift moves on per step, and how far apart the quantities start on their way.
constexpr double kRadiansPerStep = 0.35;
constexpr double kPhaseSpread = 0.9;

// The fixed part of a quantity. QuantitiesOf joins it with a value and the shared limits to make a
// Quantity.
struct QuantityKind {
    const wchar_t* label;
    const wchar_t* unit;
    double fullScale;
    int decimals;
};

// The quantities a segment's diagnosis measures, with the values of one segment in this order.
enum QuantityIndex : std::size_t { kVoltage, kCurrent, kNoise, kJitter, kSignalLevel, kUnbalance };
// The order must match QuantityIndex and the value lists in Simulated. The position also goes into
// the parameter ids, so moving an entry changes the ids of its limits, and the array size sets the
// highest quantity that QuantityParameterOf accepts.
constexpr std::array<QuantityKind, 6> kQuantityKinds = {{
    {L"Voltage", L"V", 32.0, 1},
    {L"Current", L"mA", 500.0, 0},
    {L"Noise", L"mV", 100.0, 1},
    {L"Jitter", L"\u00B5s", 4.0, 2},
    {L"Signal level", L"mV", 1000.0, 0},
    {L"Unbalance", L"%", 100.0, 1},
}};
using QuantityValues = std::array<double, kQuantityKinds.size()>;

// What the module measures of each device's signal, with the values of a healthy device in this order.
enum DeviceQuantityIndex : std::size_t { kDeviceSignal, kDeviceNoise, kDeviceRetries };
constexpr std::array<QuantityKind, 3> kDeviceQuantityKinds = {{
    {L"Signal level", L"mV", 1000.0, 0},
    {L"Noise", L"mV", 100.0, 1},
    {L"Retransmissions", L"/min", 60.0, 0},
}};
// All three lie between 0.25 and 0.75, so a device without preset alert bits raises none from its
// quantities.
constexpr std::array<double, kDeviceQuantityKinds.size()> kHealthyDevice = {0.58, 0.30, 0.35};

// The module's own supply and temperature, as the transducer block reports them.
constexpr std::array<QuantityKind, 2> kModuleQuantityKinds = {{
    {L"Supply voltage", L"V", 32.0, 1},
    {L"Module temperature", L"\u00B0C", 100.0, 1},
}};
// The supply is 0.75 of 32 V, which is 24 V. That is exactly the pre-high limit, and it raises no
// alert because AlertStatus compares strictly.
constexpr std::array<double, kModuleQuantityKinds.size()> kModuleValues = {0.75, 0.42};

// The devices of a segment answer at node addresses counted up from this one.
constexpr unsigned kFirstNodeAddress = 0x13;

// Quantities at rest at their values, inside the limits every quantity shares.
template <std::size_t N>
std::vector<Quantity> QuantitiesOf(const std::array<QuantityKind, N>& kinds,
                                   const std::array<double, N>& values) {
    std::vector<Quantity> quantities;
    for (std::size_t i = 0; i < N; ++i) {
        const QuantityKind& kind = kinds[i];
        // The initializers follow the member order of Quantity. The value is given twice, the
        // second time as the nominal value, and the swing is left at its default of 0, so these
        // quantities stand still.
        quantities.push_back(Quantity{kind.label, kind.unit, kind.fullScale, kind.decimals, values[i],
                                      kLowLimit, kPreLowLimit, kPreHighLimit, kHighLimit, values[i]});
    }
    return quantities;
}

// A segment's quantities, which wander a little while the module is online.
std::vector<Quantity> Quantities(const QuantityValues& values) {
    std::vector<Quantity> quantities = QuantitiesOf(kQuantityKinds, values);
    for (Quantity& quantity : quantities) {
        // Applies to segment quantities only. A current of 0.48, or 240 mA of 500 mA, then moves
        // by at most 7.5 mA either way.
        quantity.swing = kQuietSwing;
    }
    return quantities;
}

// A device's quantities raise the alert bits the navigation reports for it: a low side on the signal level,
// a high side on the noise.
std::vector<Quantity> DeviceQuantities(unsigned alertStatus) {
    // Starts from a healthy device and shifts only the values that the given bits call for. If
    // both an alert and its pre-alert bit are set on one side, the alert wins. Each replacement
    // must lie in the matching band of the shared limits: 0.10 is below 0.15 and gives kLow, 0.20
    // gives kPreLow, 0.80 gives kPreHigh and 0.92 gives kHigh.
    std::array<double, kDeviceQuantityKinds.size()> values = kHealthyDevice;
    if ((alertStatus & alert::kLow) != 0) {
        values[kDeviceSignal] = 0.10;
    } else if ((alertStatus & alert::kPreLow) != 0) {
        values[kDeviceSignal] = 0.20;
    }
    if ((alertStatus & alert::kHigh) != 0) {
        values[kDeviceNoise] = 0.92;
    } else if ((alertStatus & alert::kPreHigh) != 0) {
        values[kDeviceNoise] = 0.80;
    }
    // A device that fails to answer is asked again and again.
    if ((alertStatus & alert::kFailure) != 0) {
        values[kDeviceRetries] = 0.92;
    }
    return QuantitiesOf(kDeviceQuantityKinds, values);
}

// Completes the devices before moving them into the segment. Their order matters: it decides their
// node addresses here and their device index in DeviceOf.
Segment MakeSegment(int number, std::wstring segmentTag, const QuantityValues& values,
                    std::vector<FieldDevice> devices) {
    unsigned nodeAddress = kFirstNodeAddress;
    for (FieldDevice& device : devices) {
        // The preset bits must be read before the loop below adds to them, since they choose the
        // values.
        device.quantities = DeviceQuantities(device.alertStatus);
        // The entry in the navigation and the device's pages report the same bits.
        for (const Quantity& quantity : device.quantities) {
            // Adding the bits keeps kFailure, which no quantity raises by itself. A device preset
            // with kFailure gets retransmissions of 0.92, which is above the high limit, and so
            // ends with kFailure and kHigh, 0x18.
            device.alertStatus |= quantity.AlertStatus();
        }
        device.nodeAddress = nodeAddress++;
    }
    Segment segment;
    segment.blockTag = L"DIAG-SEG-" + std::to_wstring(number);
    segment.linkMasterAddress = kFirstLinkMasterAddress + static_cast<unsigned>(number);
    segment.segmentTag = std::move(segmentTag);
    segment.quantities = Quantities(values);
    segment.devices = std::move(devices);
    return segment;
}

}  // namespace

// Gives at most one bit. A value equal to a limit has not crossed it: 0.15 is kPreLow rather than
// kLow, and 0.25 is kNone.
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

double Quantity::Field(LimitField field) const noexcept {
    switch (field) {
        case LimitField::Value: return value;
        case LimitField::PreLow: return preLowLimit;
        case LimitField::Low: return lowLimit;
        case LimitField::PreHigh: return preHighLimit;
        case LimitField::High: return highLimit;
    }
    // Reached only when the field holds a number outside the enumerators, which a cast can
    // produce.
    return value;
}

// An unknown field changes nothing. Setting Value leaves the nominal value alone, so the next
// Drift replaces what was set on a segment quantity.
void Quantity::SetField(LimitField field, double fraction) noexcept {
    switch (field) {
        case LimitField::Value: value = fraction; break;
        case LimitField::PreLow: preLowLimit = fraction; break;
        case LimitField::Low: lowLimit = fraction; break;
        case LimitField::PreHigh: preHighLimit = fraction; break;
        case LimitField::High: highLimit = fraction; break;
    }
}

// The high limit of the noise (index 2) in block 3 becomes 3000 + 30 + 4 = 3034.
// QuantityParameterOf undoes this, so the two must change together.
long ParameterId(int blockIndex, std::size_t quantity, LimitField field) noexcept {
    return blockIndex * parameter::kBlockStep + static_cast<long>(quantity + 1) * parameter::kQuantityStep +
           static_cast<long>(field);
}

long AddressParameterId(int blockIndex) noexcept {
    return blockIndex * parameter::kBlockStep + parameter::kAddressOffset;
}

// For block 3, device 2, noise (index 1) and the high limit this gives 100000 + 3000 + 200 + 20 +
// 4 = 103224. Device indexes must stay below 10, or the hundreds run into the next block's ids.
long DeviceParameterId(int blockIndex, int deviceIndex, std::size_t quantity, LimitField field) noexcept {
    return parameter::kFirstDeviceParameter + blockIndex * parameter::kBlockStep +
           deviceIndex * parameter::kDeviceStep + static_cast<long>(quantity + 1) * parameter::kQuantityStep +
           static_cast<long>(field);
}

long DeviceAddressParameterId(int blockIndex, int deviceIndex) noexcept {
    return parameter::kFirstDeviceParameter + blockIndex * parameter::kBlockStep +
           deviceIndex * parameter::kDeviceStep + parameter::kDeviceAddressOffset;
}

std::optional<ParameterAddress> QuantityParameterOf(long parameterId) noexcept {
    if (parameterId <= 0) {
        return std::nullopt;
    }
    // Takes the id apart by its decimal places: 3034 gives block 3 and the rest 34, which splits
    // into quantity 3 and field 4. The quantity counts from 1 in the id and from 0 in the result.
    const auto blockIndex = static_cast<int>(parameterId / parameter::kBlockStep);
    const long within = parameterId % parameter::kBlockStep;
    const long quantity = within / parameter::kQuantityStep;
    const long field = within % parameter::kQuantityStep;
    // Turns away ids that fit the pattern but name no quantity field, such as 3900, the link
    // master address (quantity 90), 3035 (field 5) and 9034 (block 9).
    if (blockIndex < block::kFirstSegment || blockIndex > block::kLastSegment || quantity < 1 ||
        quantity > static_cast<long>(kQuantityKinds.size()) || field > static_cast<long>(LimitField::High)) {
        return std::nullopt;
    }
    return ParameterAddress{blockIndex, static_cast<std::size_t>(quantity - 1),
                            static_cast<LimitField>(field)};
}

// Leaves out the bits of the segment's devices, which ModuleAlertStatus adds itself. Segment 5
// starts with all quantities inside their limits and still reports kFailure.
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
    model.identification = {{L"Manufacturer", L"Quillor Instruments"},
                            {L"Device type", L"R512K"},
                            {L"Device revision", L"3"},
                            {L"Firmware revision", L"2.4.1"},
                            {L"Serial number", L"R512K-2291-0417"}};
    model.moduleQuantities = QuantitiesOf(kModuleQuantityKinds, kModuleValues);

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
    // Index 4 is block 5, the segment named by the failed self test below.
    model.segments[4].failed = true;
    // Some values wander far enough to cross their limits while the module is online.
    model.segments[1].quantities[kNoise].swing = 0.09;
    // The voltage swings between about 0.07 and 0.17, so it passes back and forth over the low
    // limit of 0.15 and changes between kLow and kPreLow.
    model.segments[2].quantities[kVoltage].swing = 0.05;
    // The signal level reaches up to about 0.78 from 0.66 and so enters the pre-high band for part
    // of its way.
    model.segments[5].quantities[kSignalLevel].swing = 0.12;
    model.selfTest.failedTests = {L"Segment 5: power conditioner does not answer"};
    return model;
}

// Block 1 is index 0 and block 8 is index 7. The module, resource, transducer and home blocks give
// null.
const Segment* ModuleModel::SegmentOf(int blockIndex) const noexcept {
    if (blockIndex < block::kFirstSegment || blockIndex > block::kLastSegment) {
        return nullptr;
    }
    return &segments[static_cast<std::size_t>(blockIndex - block::kFirstSegment)];
}

Segment* ModuleModel::SegmentOf(int blockIndex) noexcept {
    // std::as_const selects the const overload, without which this function would call itself
    // endlessly. The const_cast only restores the access the caller already had to this object.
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

// Moves the segment quantities only; device and module quantities keep their values. The online
// state is not checked here.
void ModuleModel::Drift() {
    ++driftStep;
    double phase = 0;
    for (Segment& segment : segments) {
        for (Quantity& quantity : segment.quantities) {
            // The offset is computed from the step count and added to the nominal value, not to
            // the last value, so repeated steps never carry a quantity beyond its swing. One full
            // wave takes about 18 steps.
            const double offset = quantity.swing * std::sin(phase + kRadiansPerStep * driftStep);
            quantity.value = std::clamp(quantity.nominal + offset, 0.0, 1.0);
            // The phase runs on across segments, so the same quantity does not move in step in
            // neighbouring segments.
            phase += kPhaseSpread;
        }
    }
}

const Quantity* ModuleModel::QuantityOf(int blockIndex, std::size_t quantity) const noexcept {
    const Segment* segment = SegmentOf(blockIndex);
    return segment != nullptr && quantity < segment->quantities.size() ? &segment->quantities[quantity]
                                                                       : nullptr;
}

// The checks run from the right to write, through the id, to the text, and the first that fails
// supplies the message. A refusal leaves an earlier pending limit for the same id in place.
std::wstring ModuleModel::WriteLimit(long parameterId, std::wstring_view text) {
    if (userLevel == kObserver) {
        return L"An observer may not change values";
    }
    // Must come before the decoding, which would refuse a device id too, but with the less helpful
    // message about an unknown parameter.
    if (parameterId >= parameter::kFirstDeviceParameter) {
        return L"A field device's limits are set in the device's own DTM";
    }
    const auto address = QuantityParameterOf(parameterId);
    if (!address) {
        return L"The module has no limit with the parameter id " + std::to_wstring(parameterId);
    }
    if (address->field == LimitField::Value) {
        return L"A measured value cannot be written";
    }
    // The dereference relies on the block and quantity ranges checked by QuantityParameterOf, and
    // on segments that hold all six quantities, as MakeSegment fills them.
    const Quantity& quantity = *QuantityOf(address->blockIndex, address->quantity);
    const auto number = ParseNumber(text);
    if (!number) {
        return L"\u201C" + std::wstring(text) + L"\u201D is not a number";
    }
    // The text is in the quantity's unit, and both ends of the range are allowed.
    if (*number < 0 || *number > quantity.fullScale) {
        return L"The limit lies outside the measuring range of 0 to " +
               FixedText(quantity.fullScale, quantity.decimals) + L" " + quantity.unit;
    }
    // Typing 90 for a noise limit with a full scale of 100 mV keeps 0.9. A second entry for the
    // same id replaces the first, and alerts still follow the old limit until ApplyPendingLimits
    // runs.
    pendingLimits[parameterId] = *number / quantity.fullScale;
    return L"";
}

double ModuleModel::ShownField(int blockIndex, std::size_t quantity, LimitField field) const {
    const auto pending = pendingLimits.find(ParameterId(blockIndex, quantity, field));
    if (pending != pendingLimits.end()) {
        return pending->second;
    }
    const Quantity* shown = QuantityOf(blockIndex, quantity);
    // An unknown block or quantity shows as 0, which callers cannot tell from a real value of 0.
    return shown != nullptr ? shown->Field(field) : 0;
}

bool ModuleModel::IsPending(int blockIndex, std::size_t quantity, LimitField field) const {
    return pendingLimits.count(ParameterId(blockIndex, quantity, field)) != 0;
}

void ModuleModel::ApplyPendingLimits() {
    for (const auto& [id, fraction] : pendingLimits) {
        const auto address = QuantityParameterOf(id);
        // An id that names no segment quantity is skipped, and it is dropped with the rest by the
        // clear below.
        if (Segment* segment = address ? SegmentOf(address->blockIndex) : nullptr) {
            segment->quantities[address->quantity].SetField(address->field, fraction);
        }
    }
    pendingLimits.clear();
}

// Depends on the self test alone; the supply and temperature in moduleQuantities add no bits.
unsigned ModuleModel::TransducerAlertStatus() const noexcept {
    return selfTest.Passed() ? alert::kNone : alert::kFailure;
}

unsigned ModuleModel::ModuleAlertStatus() const noexcept {
    unsigned bits = TransducerAlertStatus();
    for (const Segment& segment : segments) {
        bits |= segment.AlertStatus();
        for (const FieldDevice& device : segment.devices) {
            // Uses the bits stored by MakeSegment, so a device's share does not change with Drift.
            bits |= device.alertStatus;
        }
    }
    return bits;
}

}  // namespace demo
