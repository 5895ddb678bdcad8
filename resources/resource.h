#pragma once
// Resource ids of the module: dialog templates and their items, scripts, bitmaps and strings.
// Shared by the resource scripts and the code.

// Dialog templates
#define IDD_TIMER_VIEW 101
#define IDD_UICTRL 104
#define IDD_ACTION_AREA 105
#define IDD_GENERIC_VIEW 106
#define IDD_IDENTIFICATION_AREA 107
#define IDD_NAVIGATION_HOST 118

// Identification area
#define IDC_IDENT_LINE1 108
#define IDC_IDENT_LINE3 109
#define IDC_IDENT_LINE2 110

// Navigation host
#define IDC_NAVIGATION_TABS 201
