#pragma once
// Resource ids of the module's registration scripts, which the test program carries as well.
#define IDR_APPID_REGISTRATION 101
#define IDR_UICTRL_REGISTRATION 103
