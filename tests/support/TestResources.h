#pragma once
// Resource ids of the test program's own resources.
#define IDD_TEST_DIALOG 100
#define IDD_TEST_VIEW 102
#define IDC_TEST_BUTTON 1001
#define IDR_TEST_TYPELIB_DTMUI 2
