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

}  // namespace res
