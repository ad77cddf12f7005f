#pragma once

// The boxes and buttons of the two calculators are the field catalogue's.
#include "core/fields/control_ids.h"

// Resource and control ids. Each control's objectName is its id.
namespace res {

constexpr int kNoId = -1;  // statics that nothing refers to

constexpr int kAboutBoxDialog = 100;
constexpr int kSheetCaptionString = 103;
constexpr int kCurvePageDialog = 104;
constexpr int kDipPageDialog = 105;
constexpr int kCurvePlanDialog = 106;
constexpr int kDipProfileDialog = 107;
constexpr int kDesignVehiclesDialog = 108;
constexpr int kRoadDialog = 109;
constexpr int kProgramIcon = 128;
constexpr int kSmallLogoBitmap = 130;
constexpr int kLargeLogoBitmap = 131;

constexpr int kOkButton = 1;
constexpr int kAboutButton = 1040;  // on both pages

// The two drawing pages
constexpr int kDrawingView = 1100;
constexpr int kSavePictureButton = 1101;
constexpr int kSaveReportButton = 1102;
constexpr int kPrintButton = 1103;
constexpr int kPiStationBox = 1104;  // the Curve Plan's own

// The Design Vehicles page and its form for an own vehicle
constexpr int kVehicleList = 1200;
constexpr int kVehicleDetails = 1201;
constexpr int kVehicleDiagram = 1202;
constexpr int kUseForCurveButton = 1203;
constexpr int kUseForCheckButton = 1204;
constexpr int kAddVehicleButton = 1205;
constexpr int kEditVehicleButton = 1206;
constexpr int kDeleteVehicleButton = 1207;
constexpr int kImportVehiclesButton = 1208;
constexpr int kExportVehiclesButton = 1209;
constexpr int kVehicleNameBox = 1210;
constexpr int kVehicleTypeChoice = 1211;
constexpr int kOwnLength1Box = 1212;
constexpr int kOwnLength2Box = 1213;
constexpr int kOwnLength3Box = 1214;
constexpr int kOwnDipLengthBox = 1215;
constexpr int kOwnClearanceBox = 1216;
constexpr int kOwnNoteBox = 1217;

// The Road page
constexpr int kOpenRoadButton = 1300;
constexpr int kRoadVehicleChoice = 1301;
constexpr int kRoadTable = 1302;
constexpr int kLoadRowButton = 1303;
constexpr int kSaveRoadReportButton = 1304;
constexpr int kRoadNotes = 1305;

}  // namespace res
