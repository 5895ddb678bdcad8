#pragma once
// Resource ids of the field controls' test fixtures.
#define IDB_TEST_PICTURE 310
// The fixture picture's own size.
#define TEST_PICTURE_WIDTH 40
#define TEST_PICTURE_HEIGHT 24
