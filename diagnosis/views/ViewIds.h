#pragma once

// The views of the device application, and the data modes and page kinds they work in.
enum ViewId : int {
    kViewResource = 1001,
    kViewTransducerBlock = 1002,
    kViewSegment = 1003,
    kViewDevice = 1004,
    kViewSelfTest = 1005,
    kViewHome = 1006,
    kViewMethod = 999999,
};

enum DataMode : int {
    kDataModeParameter = 0,
    kDataModeSelfTest = 1,
    kDataModeDiagnosis = 2,
    kDataModeGraph = 3,
};

enum PageKind : int {
    kPageNone = -1,
    kPageSegmentParam = 0,
    kPageSegmentDiagnosis = 1,
    kPageDeviceParam = 2,
    kPageDeviceDiagnosis = 3,
    kPageResourceParam = 4,
    kPageResourceDiagnosis = 5,
    kPageTransducerBlockParam = 6,
    kPageTransducerBlockDiagnosis = 7,
    kPageHome = 8,
};

// Block indexes of the ViewDescription: 1 to 8 the segments.
constexpr int kFirstSegmentBlock = 1;
constexpr int kLastSegmentBlock = 8;
constexpr int kBlockNoModeSwitch = 9;
constexpr int kBlockTransducer = 10;
constexpr int kBlockHome = 11;

// A navigation tag is the block index times 65536 plus the device index.
constexpr unsigned long kBlockShift = 16;
constexpr unsigned long kDeviceMask = 0xFFFF;
