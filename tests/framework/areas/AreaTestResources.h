#pragma once
// Bitmap resources of the test program for the areas' "from resource" variants.
#define IDB_AREA_TEST_TALL_LOGO 9201  // 40 x 200
#define IDB_AREA_TEST_TOOL 9202       // 16 x 16
#define IDB_AREA_TEST_MISSING 9299    // no such resource
