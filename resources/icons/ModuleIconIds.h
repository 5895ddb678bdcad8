#pragma once
// Resource ids of the control's own icons and of its toolbox bitmap. Defines, so that resource scripts read
// this file too; code names the icons through ModuleIcon.

#define IDB_MODULE_TOOLBOX 102
// Two icons that no screen shows; the ids stay taken.
#define IDI_MODULE_RESERVED_204 204
#define IDI_MODULE_RESERVED_205 205
#define IDI_MODULE_ALERT 206
#define IDI_MODULE_PRE_ALERT 207
#define IDI_MODULE_NORMAL 208
#define IDI_MODULE_COMPARE 217
#define IDI_MODULE_HELP 218
#define IDI_MODULE_PRINT 219
#define IDI_MODULE_FAILURE 223
#define IDI_MODULE_UNKNOWN 224
#define IDI_MODULE_HEX_ON 228
#define IDI_MODULE_HEX_OFF 229
#define IDI_MODULE_FAILED_TEST 231

#ifndef RC_INVOKED
// The state icons come at 16, 32 and 64 pixels (the unknown self-test result too), the tool-bar icons at
// 16 and 32, help and print also at 24 and 48 and in 256 colours.
enum class ModuleIcon : int {
    Alert = IDI_MODULE_ALERT,
    PreAlert = IDI_MODULE_PRE_ALERT,
    Normal = IDI_MODULE_NORMAL,
    Failure = IDI_MODULE_FAILURE,
    Unknown = IDI_MODULE_UNKNOWN,
    FailedTest = IDI_MODULE_FAILED_TEST,
    Compare = IDI_MODULE_COMPARE,
    Help = IDI_MODULE_HELP,
    Print = IDI_MODULE_PRINT,
    HexOn = IDI_MODULE_HEX_ON,
    HexOff = IDI_MODULE_HEX_OFF,
};
#endif
