#pragma once

// The type code that every UI event carries; 5 and 7 are not used.
enum class UIEventType : int {
    TextDataGet = 1,
    TextDataSet = 2,
    Action = 3,
    ViewRequest = 4,
    ComboBoxSet = 6,
    BitEnumSet = 8,
    ViewActivated = 9,
};

// The state of a check button after the click that raised an action event.
enum class ActionCheckState : int {
    Checked = 0,
    Unchecked = 1,
    NotCheckable = 2,
};
