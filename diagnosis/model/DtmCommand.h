#pragma once

// Command codes of IDtmUiData::ExecuteCommand.
enum DtmCommand : long {
    kCommandApply = 2,
    kCommandCancel = 3,
    kCommandPrint = 8,
    kCommandEditSession = 21,
    kCommandViewDescription = 23,
    kCommandCompare = 25,
    kCommandExport = 26,
    kCommandMonitorOnlyBlock = 29,
    kCommandMonitorOnly = 30,
};

// Action ids of the action area, the tool bar and the segment page's monitoring check box.
enum ActionId : int {
    kActionApply = 1,
    kActionCancel = 2,
    kActionOk = 3,
    kActionNext = 4,
    kActionBack = 5,
    kActionGotoDevice = 6,
    kActionGotoSegment = 7,
    kActionHelp = 8,
    kActionCompare = 11,
    kActionExport = 12,
    kActionPrint = 13,
    kActionHelpToolbar = 14,
    kActionHex = 15,
    kActionMonitorSegment = 228,
};

// Context help ids of the frame and the views.
enum HelpContext : int {
    kHelpFrame = 11,
    kHelpHome = 12,
    kHelpDevice = 13,
    kHelpSegment = 14,
    kHelpSegmentGraph = 15,
    kHelpSelfTest = 16,
    kHelpResource = 17,
    kHelpTransducerBlock = 18,
};
