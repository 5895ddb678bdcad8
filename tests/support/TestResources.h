#pragma once
// Resource ids of the test program's own resources.
#define IDD_TEST_DIALOG 100
#define IDD_TEST_VIEW 102
#define IDC_TEST_BUTTON 1001
#define IDR_TEST_TYPELIB_DTMUI 2

// The window of the test ActiveX control and its children.
#define IDD_ACTIVEX_TEST 101
#define IDC_ACTIVEX_APPLY 1101
#define IDC_ACTIVEX_RESET 1102
#define IDC_ACTIVEX_NAME 1103
#define IDR_TEST_TYPELIB_ACTIVEX 3
