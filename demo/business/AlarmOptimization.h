#pragma once
// The alarm optimisation of one segment: a DTM method of four steps that the user walks through in the
// control's method view. It proposes wider limits for the alarms the user picks; Finish leaves them as
// pending changes, which Apply writes like typed ones.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "demo/business/ModuleModel.h"

namespace demo {

class AlarmOptimization {
public:
    // What the segment pages' button sends, and the method name the control makes of it.
    static constexpr std::wstring_view kActionText = L"AlarmOptimizationMethod";
    static constexpr std::wstring_view kMethodPrefix = L"m_segm_alarms_optimization_";
    static constexpr std::wstring_view kButtonLabel = L"Optimise alarms";
    // The buttons of every step: the label the user sees, and the tag the control sends back as clicked.
    static constexpr std::wstring_view kBackLabel = L"< Back";
    static constexpr std::wstring_view kNextLabel = L"Next >";
    static constexpr std::wstring_view kFinishLabel = L"Finish";
    static constexpr std::wstring_view kBackTag = L"Back";
    static constexpr std::wstring_view kNextTag = L"Next";
    static constexpr std::wstring_view kFinishTag = L"Finish";
    // Every step offers a way out that keeps nothing of the method.
    static constexpr std::wstring_view kAbortLabel = L"Abort";
    static constexpr std::wstring_view kAbortTag = L"Abort";
    static constexpr int kStepCount = 4;
    // The limit kinds the second step offers, as masks of alert bits.
    static constexpr unsigned long kPreAlertLimits = alert::kPreAlertBits;
    static constexpr unsigned long kAlertLimits = alert::kAlertBits;

    // The segment a method name asks to optimise; nothing for any other name.
    static std::optional<int> SegmentOf(std::wstring_view methodName);

    // imagePath names the bitmap that the first step shows.
    AlarmOptimization(const ModuleModel& model, int blockIndex, std::wstring imagePath);

    int BlockIndex() const noexcept { return blockIndex_; }
    // 1 to kStepCount.
    int Step() const noexcept { return step_; }
    std::wstring MethodName() const;

    // The method view of the current step: its layout, the data of its controls and its values.
    std::wstring View(const ModuleModel& model) const;

    enum class Outcome { Stayed, Moved, Finished, Aborted };
    // Takes the values and the pressed button of a method view sent back and goes to the step the button
    // asks for. A document of another method or another step changes nothing.
    Outcome Reply(std::wstring_view document);

    // The limits proposed with the choices made so far, as fractions by parameter id; only those that
    // change.
    std::map<long, double> Proposal(const ModuleModel& model) const;

private:
    double MarginFraction() const;
    std::wstring SummaryText(const ModuleModel& model) const;

    int blockIndex_;
    int step_ = 1;
    std::wstring imagePath_;
    // The user's choices, as the controls show them.
    std::wstring strategy_;
    unsigned long quantities_ = 0;
    unsigned long limits_ = kPreAlertLimits;
    std::wstring margin_;
    std::wstring operator_;
    std::wstring reportTag_;
};

}  // namespace demo
