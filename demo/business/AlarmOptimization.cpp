/*
 * Leads the user step by step through widening a segment's alarm limits, exchanging XML documents
 * with the control. View writes the current step and all choices made so far into a document;
 * Reply reads the returned one, updates the choices and moves the step. Proposal works out the new
 * limits from those choices and the limits the model shows, and SummaryText puts them into words
 * for the last step. The model is taken as const throughout, so storing the proposal after
 * Finished is the caller's part.
 */
#include "demo/business/AlarmOptimization.h"

#include <algorithm>
#include <array>
#include <utility>

#include "demo/business/NumberText.h"
#include "demo/business/XmlDocument.h"
#include "demo/business/XmlElement.h"

namespace demo {

namespace {

// The view the control shows a method in, and the help it offers there (the segment's).
constexpr long kMethodViewId = 999999;
constexpr long kSegmentHelpId = 14;

// The tags of the method's values: each control of a step and its Value element share one.
constexpr std::wstring_view kStrategyTag = L"STRATEGY";
constexpr std::wstring_view kQuantitiesTag = L"QUANTITIES";
constexpr std::wstring_view kLimitsTag = L"LIMITS";
constexpr std::wstring_view kMarginTag = L"MARGIN";
constexpr std::wstring_view kOperatorTag = L"OPERATOR";
constexpr std::wstring_view kReportTag = L"REPORT";

// tag is what travels in the documents and is kept as the choice; caption is just the text shown
// for it.
struct Strategy {
    std::wstring_view tag;
    std::wstring_view caption;
    // How much of the margin the limits move.
    double factor;
};
// Both the combo box and the check in Reply go through this table, so an entry added here can be
// chosen and is accepted without further changes.
constexpr std::array<Strategy, 3> kStrategies = {{
    {L"conservative", L"Conservative: half the margin", 0.5},
    {L"balanced", L"Balanced: the margin", 1.0},
    {L"aggressive", L"Aggressive: one and a half margins", 1.5},
}};
// Has to be one of the tags above: FindStrategy would not find another, and MarginFraction would
// fall back to a factor of 1.
constexpr std::wstring_view kDefaultStrategy = L"balanced";

// The margin is typed in percent of the full scale, within these bounds.
constexpr double kMaxMarginPercent = 20.0;
// Kept as text with one decimal, the same form in which Reply stores a typed margin, and within
// the bounds 0 to 20.
constexpr std::wstring_view kDefaultMargin = L"5.0";
constexpr std::wstring_view kMarginFormat = L"%4.1f";
constexpr double kPercent = 100.0;
// Used twice: as the length the control is told to allow and as the length Reply cuts the name to.
constexpr int kOperatorLength = 24;

// Indexed by step_ - 1, as are the explanations below. Each step needs an entry in both, because
// View makes strings of them and a null pointer would not do.
constexpr const wchar_t* kStepTitles[AlarmOptimization::kStepCount] = {L"Strategy", L"Alarms", L"Margin",
                                                                       L"Summary"};
constexpr const wchar_t* kStepExplanations[AlarmOptimization::kStepCount] = {
    L"The optimisation moves the limits of the alarms you pick away from the values, so that a value "
    L"wandering as it normally does raises no alarm. Choose how far they move.",
    L"Pick the quantities whose alarms are optimised (those in alarm now are ticked) and the kind of "
    L"limits to move.",
    L"The margin is the distance, in percent of the full scale, by which the limits move. The report "
    L"names the change in the module's log.",
    L"These are the new limits. Finish keeps them as changes of the segment's parameters; Apply writes "
    L"them to the module, Cancel drops them.",
};

// Where the controls of a step stand in the method view.
constexpr int kLeft = 16;
// The heights have to fit together: the explanation ends at 40 + 48 = 88, above the first row at
// 104, and the summary ends at 104 + 220 = 324, above the buttons at 360.
constexpr int kCaptionTop = 12;
constexpr int kExplanationTop = 40;
constexpr int kFirstRow = 104;
constexpr int kRowStep = 40;
constexpr int kButtonTop = 360;
// Puts the three step buttons at x = 16, 332 and 648.
constexpr int kButtonStep = 316;
// The way out stands below the buttons that walk the steps.
constexpr int kAbortTop = kButtonTop + 48;
constexpr int kWideControl = 900;
constexpr int kChoiceWidth = 300;
constexpr int kSecondColumn = 466;
constexpr int kExplanationHeight = 48;
constexpr int kSummaryHeight = 220;

XmlElement Location(int x, int y) {
    return XmlElement(L"Location").Attribute(L"x", x).Attribute(L"y", y);
}

// Takes the element by value and returns it with its Location added, so that calls can be nested
// with Control and Sized.
XmlElement Placed(XmlElement element, int x, int y) {
    return element.Child(Location(x, y));
}

// A height of 0 leaves controlHeight out of the element, so just the width is overwritten.
XmlElement Sized(XmlElement element, int width, int height = 0) {
    XmlElement size(L"OverwriteSize");
    size.Attribute(L"controlWidth", width);
    if (height > 0) {
        size.Attribute(L"controlHeight", height);
    }
    return element.Child(std::move(size));
}

XmlElement Control(std::wstring_view name, std::wstring_view tag, std::wstring_view label) {
    return XmlElement(std::wstring(name)).Attribute(L"tag", tag).Attribute(L"label", label);
}

// index is the column, counted from 0 at the left edge. A button that cannot be used is written
// with enabled 0 rather than left out, so the others keep their places from step to step.
XmlElement Button(std::wstring_view tag, std::wstring_view label, bool enabled, int index,
                  int top = kButtonTop) {
    return Placed(XmlElement(L"FdtButtonControl")
                      .Attribute(L"tag", tag)
                      .Attribute(L"label", label)
                      .Attribute(L"enabled", enabled ? 1 : 0),
                  kLeft + index * kButtonStep, top);
}

// The ViewData side of a choice, for a control to show. Value below writes the same tag into the
// Method element, which is the side Reply reads back.
XmlElement Data(std::wstring_view tag, std::wstring_view value) {
    return XmlElement(L"ControlData").Attribute(L"tag", tag).Attribute(L"value", value);
}

XmlElement Value(std::wstring_view tag, std::wstring_view value) {
    return XmlElement(L"Value").Attribute(L"tag", tag).Attribute(L"value", value);
}

// The pointer leads into the constant table and stays valid. Null means an unknown tag: Reply then
// keeps the earlier strategy, and MarginFraction uses the plain margin.
const Strategy* FindStrategy(std::wstring_view tag) {
    const auto found =
        std::find_if(kStrategies.begin(), kStrategies.end(), [&](const Strategy& s) { return s.tag == tag; });
    return found != kStrategies.end() ? &*found : nullptr;
}

// One bit for each quantity, bit 0 for the first: three quantities give (1 << 3) - 1 = 7. The
// number of quantities has to stay below the number of bits in unsigned long.
unsigned long AllQuantities(const Segment& segment) {
    return (1ul << segment.quantities.size()) - 1;
}

}  // namespace

// The reverse of MethodName: the prefix followed by a segment number gives that number, anything
// else gives nothing. A name shorter than the prefix is no problem, as substr then returns what
// there is and the comparison fails.
std::optional<int> AlarmOptimization::SegmentOf(std::wstring_view methodName) {
    if (methodName.substr(0, kMethodPrefix.size()) != kMethodPrefix) {
        return std::nullopt;
    }
    const auto number = ParseUnsigned(methodName.substr(kMethodPrefix.size()));
    // The range is checked on the unsigned value, before the cast, so a number too large for int
    // is refused instead of wrapping.
    if (!number || *number < static_cast<unsigned long>(block::kFirstSegment) ||
        *number > static_cast<unsigned long>(block::kLastSegment)) {
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

// blockIndex has to name a segment the model holds, because the result of SegmentOf is
// dereferenced at once here and in the other methods. The default report tag carries the number,
// as in "SEG2 ALARMS".
AlarmOptimization::AlarmOptimization(const ModuleModel& model, int blockIndex, std::wstring imagePath)
    : blockIndex_(blockIndex),
      imagePath_(std::move(imagePath)),
      strategy_(kDefaultStrategy),
      margin_(kDefaultMargin),
      reportTag_(L"SEG" + std::to_wstring(blockIndex) + L" ALARMS") {
    // The quantities in alarm now are the ones to look at first; with none, all of them.
    const Segment& segment = *model.SegmentOf(blockIndex);
    // The bit position is the quantity's place in segment.quantities. With the first and third in
    // alarm the mask becomes 1 + 4 = 5. The same numbering is used in View, Proposal and
    // SummaryText.
    for (std::size_t index = 0; index < segment.quantities.size(); ++index) {
        if (segment.quantities[index].AlertStatus() != alert::kNone) {
            quantities_ |= 1ul << index;
        }
    }
    if (quantities_ == 0) {
        quantities_ = AllQuantities(segment);
    }
}

// Written into the Method element and compared again in Reply, so the name must stay the same for
// the life of the object.
std::wstring AlarmOptimization::MethodName() const {
    return std::wstring(kMethodPrefix) + std::to_wstring(blockIndex_);
}

// Builds the whole document anew on each call and changes nothing, so the same step can be shown
// again. The document has three parts: the controls of the step, the values they show, and the
// Method element that carries the answers back.
std::wstring AlarmOptimization::View(const ModuleModel& model) const {
    const Segment& segment = *model.SegmentOf(blockIndex_);
    // Steps count from 1, the title and explanation tables from 0.
    const auto stepIndex = static_cast<std::size_t>(step_ - 1);
    XmlElement view(L"GenericView");
    view.Attribute(L"viewId", kMethodViewId)
        .Attribute(L"layoutManager", L"DummyLayout")
        .Attribute(L"helpContextId", kSegmentHelpId);
    view.Child(Sized(Placed(Control(L"FdtCaptionControl", L"TITLE",
                                    L"Alarm optimisation of segment " + std::to_wstring(blockIndex_) + L", " +
                                        segment.segmentTag + L": step " + std::to_wstring(step_) + L" of " +
                                        std::to_wstring(kStepCount) + L", " + kStepTitles[stepIndex]),
                            kLeft, kCaptionTop),
                     kWideControl));
    view.Child(Sized(Placed(Control(L"FdtStaticTextControl", L"EXPLANATION", kStepExplanations[stepIndex]),
                            kLeft, kExplanationTop),
                     kWideControl, kExplanationHeight));

    switch (step_) {
        case 1: {
            view.Child(
                Placed(XmlElement(L"FdtImageControl").Attribute(L"imagePath", imagePath_), kLeft, kFirstRow));
            // The combo box offers each strategy under its caption, while the tag is what
            // strategy_ holds and Reply accepts.
            XmlElement strategy = Control(L"FdtComboBoxControl", kStrategyTag, L"Strategy");
            for (const Strategy& choice : kStrategies) {
                strategy.Child(XmlElement(L"Choice")
                                   .Attribute(L"caption", choice.caption)
                                   .Attribute(L"tag", choice.tag));
            }
            view.Child(Sized(Placed(std::move(strategy), kLeft, kFirstRow + 2 * kRowStep), kChoiceWidth));
            break;
        }
        case 2: {
            // The value of a Bit is a position, 0, 1, 2 and so on, matching the shifts that read
            // quantities_. The limits control below differs: the value of a BitEnumerator is the
            // flag itself, the one tested in limits_.
            XmlElement quantities = Control(L"FdtBitEnumControl", kQuantitiesTag, L"Quantities");
            for (std::size_t index = 0; index < segment.quantities.size(); ++index) {
                quantities.Child(XmlElement(L"Bit")
                                     .Attribute(L"value", static_cast<unsigned long>(index))
                                     .Attribute(L"label", segment.quantities[index].label));
            }
            view.Child(Placed(std::move(quantities), kLeft, kFirstRow));
            view.Child(Placed(Control(L"FdtBitEnumeratedControl", kLimitsTag, L"Limits to move")
                                  .Child(XmlElement(L"BitEnumerator")
                                             .Attribute(L"value", kPreAlertLimits)
                                             .Attribute(L"label", L"Pre-alert limits")
                                             .Attribute(L"tooltip", L"The limits that warn early"))
                                  .Child(XmlElement(L"BitEnumerator")
                                             .Attribute(L"value", kAlertLimits)
                                             .Attribute(L"label", L"Alert limits")
                                             .Attribute(L"tooltip", L"The limits that raise the alarm")),
                              kSecondColumn, kFirstRow));
            break;
        }
        case 3:
            // The control gets the format here; the bounds for the margin stand with its value in
            // ViewData.
            view.Child(Placed(
                Control(L"FdtNumericControl", kMarginTag, L"Margin").Attribute(L"editFormat", kMarginFormat),
                kLeft, kFirstRow));
            view.Child(Placed(Control(L"FdtTextControl", kOperatorTag, L"Operator")
                                  .Attribute(L"stringLength", kOperatorLength),
                              kLeft, kFirstRow + kRowStep));
            view.Child(Placed(Control(L"FdtPackedAsciiControl", kReportTag, L"Report tag"), kLeft,
                              kFirstRow + 2 * kRowStep));
            break;
        default:
            // The last step. The summary is worked out from the model at each call, so it reflects
            // the limits the model shows at that moment.
            view.Child(Sized(
                Placed(Control(L"FdtStaticTextControl", L"SUMMARY", SummaryText(model)), kLeft, kFirstRow),
                kWideControl, kSummaryHeight));
            break;
    }
    // These conditions are the ones Reply tests before it acts on a button; a change to one needs
    // the same change in the other. Abort alone is enabled in every step.
    view.Child(Button(kBackTag, kBackLabel, step_ > 1, 0));
    view.Child(Button(kNextTag, kNextLabel, step_ < kStepCount, 1));
    view.Child(Button(kFinishTag, kFinishLabel, step_ == kStepCount, 2));
    view.Child(Button(kAbortTag, kAbortLabel, true, 0, kAbortTop));

    // What the controls show, and the values the control writes the user's input into.
    XmlElement data(L"ViewData");
    // The values of every step are written, not just those of the step on view, so the document is
    // the same in shape throughout. For the margin the bounds appear twice, as attributes of the
    // value and in its Validator, both from 0 to 20 percent.
    data.Child(Data(kStrategyTag, strategy_))
        .Child(Data(kQuantitiesTag, std::to_wstring(quantities_)))
        .Child(Data(kLimitsTag, std::to_wstring(limits_)))
        .Child(Data(kMarginTag, margin_)
                   .Attribute(L"valueType", L"EDouble")
                   .Attribute(L"editFormat", kMarginFormat)
                   .Attribute(L"min", L"0")
                   .Attribute(L"max", FixedText(kMaxMarginPercent, 1))
                   .Attribute(L"unit", L"%")
                   .Child(XmlElement(L"Validator")
                              .Attribute(L"type", L"numericRange_double")
                              .Attribute(L"min", L"0")
                              .Attribute(L"max", FixedText(kMaxMarginPercent, 1))))
        .Child(Data(kOperatorTag, operator_))
        .Child(Data(kReportTag, reportTag_));
    XmlElement method(L"Method");
    // Name and step let Reply tell which view an answer belongs to. clicked goes out empty, and an
    // answer that still has it empty moves nothing.
    method.Attribute(L"name", MethodName()).Attribute(L"step", step_).Attribute(L"clicked", L"");
    method.Child(Value(kStrategyTag, strategy_))
        .Child(Value(kQuantitiesTag, std::to_wstring(quantities_)))
        .Child(Value(kLimitsTag, std::to_wstring(limits_)))
        .Child(Value(kMarginTag, margin_))
        .Child(Value(kOperatorTag, operator_))
        .Child(Value(kReportTag, reportTag_));

    return XmlElement(L"UILayoutDescription")
        .Child(XmlElement(L"ApplicationArea").Attribute(L"enableIconTooltip", 1).Child(std::move(view)))
        .Child(std::move(data))
        .Child(std::move(method))
        .Text();
}

// Takes the values first and looks at the button afterwards. The entries of a step are therefore
// kept whichever button was pressed, Back included, and the next View shows them. Stayed covers
// both an answer that was ignored and one whose values were taken without a step being made.
AlarmOptimization::Outcome AlarmOptimization::Reply(std::wstring_view document) {
    const auto reply = XmlDocument::Parse(document);
    // An answer for another method or another step is dropped before any value is read. If step_
    // is 3 and an answer for step 2 arrives, nothing changes and a second click on Next does not
    // skip a step.
    if (!reply || reply->Text(L"//Method/@name") != MethodName() ||
        reply->Text(L"//Method/@step") != std::to_wstring(step_)) {
        return Outcome::Stayed;
    }
    // Two lists from the same elements, paired by position; the loop ends with the shorter one.
    const std::vector<std::wstring> tags = reply->AttributeOfEach(L"//Method/Value", L"tag");
    const std::vector<std::wstring> values = reply->AttributeOfEach(L"//Method/Value", L"value");
    for (std::size_t i = 0; i < tags.size() && i < values.size(); ++i) {
        const std::wstring& value = values[i];
        // What the control let through is taken when it makes sense; anything else keeps the earlier choice.
        if (tags[i] == kStrategyTag && FindStrategy(value) != nullptr) {
            strategy_ = value;
        } else if (tags[i] == kQuantitiesTag) {
            // Text that is not a number keeps the earlier mask. Bits above the last quantity have
            // no effect on the limits, since Proposal and SummaryText test just the positions that
            // exist.
            quantities_ = ParseUnsigned(value).value_or(quantities_);
        } else if (tags[i] == kLimitsTag) {
            // The mask is applied last, after the fallback, so limits_ holds no bits other than
            // the two known flags.
            limits_ = ParseUnsigned(value).value_or(limits_) & (kPreAlertLimits | kAlertLimits);
        } else if (tags[i] == kMarginTag) {
            const auto margin = ParseNumber(value);
            // Both bounds are included. A value outside them is dropped, not clamped: 25 leaves
            // the earlier margin in place. The kept number is written as text with one decimal.
            if (margin && *margin >= 0 && *margin <= kMaxMarginPercent) {
                margin_ = FixedText(*margin, 1);
            }
        } else if (tags[i] == kOperatorTag) {
            // A shorter name passes unchanged; a longer one loses what goes beyond 24 characters.
            operator_ = value.substr(0, kOperatorLength);
        } else if (tags[i] == kReportTag) {
            reportTag_ = value;
        }
    }
    // A missing attribute is treated like an empty one and ends in Stayed.
    const std::wstring clicked = reply->Text(L"//@clicked").value_or(L"");
    // The step is tested as well as the button, so step_ stays between 1 and kStepCount even if a
    // button that was shown disabled is reported as clicked.
    if (clicked == kNextTag && step_ < kStepCount) {
        ++step_;
        return Outcome::Moved;
    }
    if (clicked == kBackTag && step_ > 1) {
        --step_;
        return Outcome::Moved;
    }
    // Leaves step_ and the choices as they are, so Proposal still gives the limits the summary
    // showed as long as the model shows the same ones.
    if (clicked == kFinishTag && step_ == kStepCount) {
        return Outcome::Finished;
    }
    if (clicked == kAbortTag) {
        return Outcome::Aborted;
    }
    return Outcome::Stayed;
}

// The distance as a fraction of the full scale. A margin of "5.0" with the aggressive strategy
// gives 5 / 100 * 1.5 = 0.075, with the conservative one 0.025. A margin that cannot be read
// counts as 0.
double AlarmOptimization::MarginFraction() const {
    const Strategy* strategy = FindStrategy(strategy_);
    return ParseNumber(margin_).value_or(0) / kPercent * (strategy != nullptr ? strategy->factor : 1.0);
}

// Maps parameter ids to new limits, as fractions of the full scale, and holds just the limits that
// differ from those shown. The work starts from the model's shown values at each call, so calling
// it again does not add the margin twice unless the model has taken over the earlier result.
std::map<long, double> AlarmOptimization::Proposal(const ModuleModel& model) const {
    std::map<long, double> proposal;
    const Segment& segment = *model.SegmentOf(blockIndex_);
    const double margin = MarginFraction();
    for (std::size_t index = 0; index < segment.quantities.size(); ++index) {
        if ((quantities_ & (1ul << index)) == 0) {
            continue;
        }
        const auto shown = [&](LimitField field) { return model.ShownField(blockIndex_, index, field); };
        double low = shown(LimitField::Low);
        double preLow = shown(LimitField::PreLow);
        double preHigh = shown(LimitField::PreHigh);
        double high = shown(LimitField::High);
        // The alerts go first because the pre-alerts are bounded by them below. Results are held
        // within 0 and 1: a low limit of 0.03 with a margin of 0.05 ends at 0, not at -0.02.
        if ((limits_ & kAlertLimits) != 0) {
            low = std::max(0.0, low - margin);
            high = std::min(1.0, high + margin);
        }
        // low and high are the moved alerts if those were picked, otherwise the present ones. With
        // low at 0.10, preLow at 0.12 and a margin of 0.05, moving the pre-alerts alone stops at
        // 0.10; moving both gives 0.05 and 0.07.
        if ((limits_ & kPreAlertLimits) != 0) {
            // A pre-alert never lies beyond its alert.
            preLow = std::max(low, preLow - margin);
            preHigh = std::min(high, preHigh + margin);
        }
        const std::pair<LimitField, double> limits[] = {{LimitField::PreLow, preLow},
                                                        {LimitField::Low, low},
                                                        {LimitField::PreHigh, preHigh},
                                                        {LimitField::High, high}};
        for (const auto& [field, fraction] : limits) {
            // An exact comparison is enough: a limit that was not moved still holds the very value
            // that was read. One already at its end, such as a low limit of 0, drops out here too.
            if (fraction != shown(field)) {
                proposal[ParameterId(blockIndex_, index, field)] = fraction;
            }
        }
    }
    return proposal;
}

// Writes one line for each picked quantity with the new range beside the present one, then the
// report line. It calls Proposal itself, so the text and the limits come from the same
// calculation.
std::wstring AlarmOptimization::SummaryText(const ModuleModel& model) const {
    const std::map<long, double> proposal = Proposal(model);
    // With no quantity or no kind of limit picked the proposal is empty, and a hint on what to
    // choose takes the place of the list.
    if (proposal.empty()) {
        return L"No limit moves: pick at least one quantity and one kind of limit, and a margin above 0.";
    }
    const Segment& segment = *model.SegmentOf(blockIndex_);
    std::wstring text;
    // Goes by the mask rather than by the proposal, so a picked quantity is listed even if none of
    // its own limits moves.
    for (std::size_t index = 0; index < segment.quantities.size(); ++index) {
        if ((quantities_ & (1ul << index)) == 0) {
            continue;
        }
        const Quantity& quantity = segment.quantities[index];
        // A limit missing from the proposal has not changed, so its shown value stands in for it.
        const auto proposed = [&](LimitField field) {
            const auto found = proposal.find(ParameterId(blockIndex_, index, field));
            return found != proposal.end() ? found->second : model.ShownField(blockIndex_, index, field);
        };
        // value is one of the two lookups, proposed or now, so both ranges are worded alike. The
        // fraction is scaled to the quantity's unit: 0.075 of a full scale of 200 becomes 15.
        const auto range = [&](LimitField low, LimitField high, const auto& value) {
            return FixedText(value(low) * quantity.fullScale, quantity.decimals) + L" to " +
                   FixedText(value(high) * quantity.fullScale, quantity.decimals) + L" " + quantity.unit;
        };
        const auto now = [&](LimitField field) { return model.ShownField(blockIndex_, index, field); };
        text += quantity.label + L": pre-alert " + range(LimitField::PreLow, LimitField::PreHigh, proposed) +
                L" (now " + range(LimitField::PreLow, LimitField::PreHigh, now) + L"), alert " +
                range(LimitField::Low, LimitField::High, proposed) + L" (now " +
                range(LimitField::Low, LimitField::High, now) + L")\n";
    }
    // The part naming the operator is left out while that field is empty; the report tag is
    // written either way.
    return text + L"Report " + reportTag_ + (operator_.empty() ? L"" : L", by " + operator_) + L".";
}

}  // namespace demo
