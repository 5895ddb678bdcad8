#pragma once
#include <array>
#include <memory>

#include "diagnosis/controls/CQVXParamRowControl.h"
#include "platform/core/DeferredDelete.h"

// A row of the parameter pages: a configured value with the alert icons and texts of its alert mode, one
// limit field per alert bit of that mode (PreLow, Low, PreHigh, High) and an optional Reset button. The
// limit fields are value controls of their own, registered with the page, which then owns them; they
// share the validator of the parameter's data, and the parameter's own value is never validated.
class CQVXParamControl : public CQVXParamRowControl {
public:
    // The limit fields in alert-type order, and how their ids follow from the parameter's.
    enum LimitField : std::size_t { kPreLowField = 0, kLowField = 1, kPreHighField = 2, kHighField = 3 };
    static constexpr int kLimitFieldIdStep = 4000;
    static constexpr int kCommandIdMask = 0xFFFF;

    CQVXParamControl(unsigned long alertMode, int controlId, IApplicationView* hostView,
                     IUIController* controller, bool isAddress, bool isTag, bool reset, bool columnTitle,
                     bool iconTooltips);
    ~CQVXParamControl() override;

    void Create() override;
    // A parameter that is dropped takes its Reset button and the limit fields it still holds along.
    void Destroy() override;
    std::wstring GetTypeName() override { return L"QVXParamControl"; }
    void SetValidator(std::shared_ptr<IValidator> validator) override;
    // Clearing the modification also clears it in every limit field.
    void SetModified(bool modified);

    // The command id of the Reset button: the complement of the control id, in 16 bits.
    static int ResetCommandId(int controlId) noexcept { return ~controlId & kCommandIdMask; }
    static int LimitFieldId(int controlId, LimitField field) noexcept {
        return controlId + kLimitFieldIdStep * (static_cast<int>(field) + 1);
    }

    bool HasReset() const noexcept { return reset_; }
    HWND GetResetButton() const noexcept { return resetButton_; }
    CQVXValueControl* GetLimitField(LimitField field) const noexcept { return fields_[field]; }
    CQVXValueControl* GetPreLowField() const noexcept { return fields_[kPreLowField]; }
    CQVXValueControl* GetLowField() const noexcept { return fields_[kLowField]; }
    CQVXValueControl* GetPreHighField() const noexcept { return fields_[kPreHighField]; }
    CQVXValueControl* GetHighField() const noexcept { return fields_[kHighField]; }
    // Hands a limit field over to whoever registers it; the row keeps using it.
    platform::Owned<CQVXValueControl> TakeLimitField(LimitField field) noexcept;
    // The row forgets a field that was handed over and then freed.
    void ForgetLimitField(LimitField field) noexcept { fields_[field] = nullptr; }

    // Under the page's columns from y on. The limit fields go under the pre-alert and alert limit columns,
    // the low side on the row, the high side on the next one when both sides exist. With reset below, the
    // Reset button takes the row under the value and y moves past it.
    void AlignToColumns(HWND labelColumn, HWND valueColumn, HWND preAlertLimitColumn, HWND alertLimitColumn,
                        HWND limitLabelColumn, HWND historyColumn, HWND resetColumn, bool resetBelow, int& y);
    // Tag values and limits follow the edit permission; the Reset button needs it and the device online.
    void ApplyEditState(bool online, bool editable);

protected:
    bool ShowsOnlyWrittenTexts() const override { return true; }

private:
    // Whether place (page coordinates) meets one of the row's alert icons or texts, shown or not yet.
    bool CoversAlertWindows(const RECT& place) const;

    bool reset_;
    std::array<CQVXValueControl*, 4> fields_{};
    std::array<platform::Owned<CQVXValueControl>, 4> pendingFields_;
    HWND resetButton_ = nullptr;
};
