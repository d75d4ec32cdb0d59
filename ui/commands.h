// The command identifiers of the menus and toolbars, and the program's
// switches that the commands set and the windows read.
//
// Called by: CMainFrame, CNexulApp, CRunSim, the toolbar icons, the report
// views, the input file dialog, the sounds.
#pragma once

// 1 when a farm is loaded: enables the farm commands.
inline int FarmLoaded = 0;
// 1 when the profile's farm file was read at start-up.
inline int ProfileFarmFound = 0;
// 0: sounds play (profile "SoundCtrl").
inline int SoundCtrl = 0;
// 0: the bar graph is shown after a run (profile "BarGraphCtrl").
inline int BarGraphCtrl = 0;

// Command identifiers of the menus and toolbars.
namespace Command {
enum : int {
    // Main frame
    SelectInputFiles = 32777,
    FeedInformation = 32807,
    HerdInformation = 32776,
    ManureInformation = 32779,
    SaveFarmFile = 32788,
    Calculate = 32782,
    Tables = 32802,
    Figures = 32793,
    ShowOutputData = 32805,
    ShowFootprints = 32810,
    BarGraph = 32806,
    Sound = 32787,
    MetricUnits = 32804,
    Toolbar = 32789,
    StatusBar = 32791,
    UserHelp = 32801,
    ReferenceManual = 32803,
    HelpContents = 32815,
    CloseAll = 32800,
    // The framework's
    FileNew = 57600,
    FileOpen = 57601,
    FileClose = 57602,
    FileSave = 57603,
    FileSaveAs = 57604,
    PrintSetup = 57606,
    Print = 57607,
    PrintPreview = 57609,
    EditClear = 57632,
    EditCopy = 57634,
    EditCut = 57635,
    EditFind = 57636,
    EditPaste = 57637,
    EditRepeat = 57640,
    EditReplace = 57641,
    EditSelectAll = 57642,
    EditUndo = 57643,
    WindowArrange = 57649,
    WindowCascade = 57650,
    WindowTile = 57651,
    About = 57664,
    Exit = 57665,
    ContextHelp = 57669,
    Help = 57670,
};
}
