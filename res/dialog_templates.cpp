/*
 * Holds the program's dialogs as constant tables and finds them by id. Template wraps an item
 * array, with its length, into an entry of kTemplates; FindDialogTemplate hands out a reference to
 * such an entry, and LabelTextOf searches the items of one entry. The tables live as long as the
 * program, so these references and text pointers need no owner. The order of rows is part of the
 * data: it sets the focus chain and the numbers of the radio buttons.
 */
#include "res/dialog_templates.h"

#include "res/resource_ids.h"
#include "res/version.h"

#include <stdexcept>
#include <string>

namespace {

using namespace res;
using K = ItemKind;
// Short names for the flags column. A row reads id, kind, text, x, y, width, height, flags, buddy,
// resource. The values are matched by position, so a field inserted in the middle of DialogItem
// would shift the rest of each row.
constexpr unsigned RO = item::kReadOnly;
constexpr unsigned GR = item::kGroup;
constexpr unsigned TS = item::kTabStop;
constexpr unsigned NP = item::kNoPrefix;
constexpr unsigned ST = item::kStretch;
constexpr unsigned BT = item::kKeepToBottom;

// The credit lines are listed in template order; read from the top they go
// curves, dips, clearance, toolkit.
const DialogItem kAboutBoxItems[] = {
    {kNoId, K::Icon, "", 11, 17, 21, 20, GR, kNoId, kProgramIcon},
    {kNoId, K::Label, "Trelvik Version " TRELVIK_VERSION, 40, 10, 119, 8, GR | NP, kNoId, 0},
    {kNoId, K::Label, "Built with Qt 6 Widgets", 40, 54, 119, 8, GR, kNoId, 0},
    {kOkButton, K::DefaultPushButton, "OK", 178, 7, 50, 14, GR | TS, kNoId, 0},
    {kNoId, K::Label, "Curves and off-tracking", 40, 21, 98, 8, GR, kNoId, 0},
    {kNoId, K::Label, "Vehicle clearance over drainage dips", 40, 43, 155, 8, GR, kNoId, 0},
    {kNoId, K::Label, "Broad-based dips", 40, 32, 68, 8, GR, kNoId, 0},
    {kNoId, K::Label, "Released under the MIT License", 40, 65, 119, 8, GR, kNoId, 0},
};

// Only the first radio button carries GR, so both form one group: the tractor-trailer is index 0,
// the stinger index 1. Positions count from the page's corner even inside the group box: its frame
// spans y 37 to 171, and the last box in it ends at 148 + 14 = 162.
const DialogItem kCurvePageItems[] = {
    {kForesightAzimuthBox, K::EditBox, "", 109, 15, 40, 14, TS, kNoId, 0},
    {kBacksightAzimuthBox, K::EditBox, "", 109, 39, 40, 14, TS, kNoId, 0},
    {kCurveLengthBox, K::EditBox, "", 109, 65, 40, 14, TS, kNoId, 0},
    {kTractorTrailerButton, K::RadioButton, "Standard Tractor-Trailer", 16, 89, 91, 10, GR, kNoId, 0},
    {kStingerButton, K::RadioButton, "Stinger-type Log Truck", 111, 89, 88, 10, 0, kNoId, 0},
    {kLength1Box, K::EditBox, "", 109, 114, 40, 14, TS, kNoId, 0},
    {kLength2Box, K::EditBox, "", 109, 139, 40, 14, TS, kNoId, 0},
    {kLength3Box, K::EditBox, "", 109, 165, 40, 14, TS | RO, kNoId, 0},
    {kCentralAngleBox, K::EditBox, "", 305, 48, 40, 14, TS, kNoId, 0},
    {kRadiusBox, K::EditBox, "", 305, 73, 40, 14, TS, kNoId, 0},
    {kEffectiveLengthBox, K::EditBox, "", 305, 98, 40, 14, TS, kNoId, 0},
    {kOffTrackingBox, K::EditBox, "", 305, 123, 40, 14, TS, kNoId, 0},
    {kMaxLaneWidthBox, K::EditBox, "", 305, 148, 40, 14, TS, kNoId, 0},
    {kNoId, K::Label, "Enter a foresight azimuth", 14, 18, 78, 8, GR, kForesightAzimuthBox, 0},
    {kNoId, K::Label, "Enter a backsight azimuth", 14, 42, 82, 8, GR, kBacksightAzimuthBox, 0},
    {kNoId, K::Label, "Enter the length of the curve, L, in feet.", 14, 64, 92, 16, GR, kCurveLengthBox, 0},
    {kNoId, K::Label, "Enter Length 1, in feet.", 14, 117, 73, 8, GR, kLength1Box, 0},
    {kNoId, K::Label, "Enter Length 2, in feet", 14, 142, 71, 8, GR, kLength2Box, 0},
    {kNoId, K::Label, "Enter Length 3, in feet", 14, 168, 71, 8, GR, kLength3Box, 0},
    {kNoId, K::Label, "Central Angle, delta", 234, 51, 62, 8, GR, kCentralAngleBox, 0},
    {kNoId, K::Label, "Radius of the curve", 233, 76, 63, 8, GR, kRadiusBox, 0},
    {kNoId, K::Label, "Effective Vehicle Length", 218, 101, 78, 8, GR, kEffectiveLengthBox, 0},
    {kNoId, K::Label, "Off Tracking", 256, 126, 40, 8, GR, kOffTrackingBox, 0},
    {kNoId, K::Label, "Maximum Lane Width", 227, 151, 69, 8, GR, kMaxLaneWidthBox, 0},
    {kNoId, K::GroupBox, "Calculated Results", 206, 37, 147, 134, 0, kNoId, 0},
    {kAboutButton, K::PushButton, "About", 309, 199, 50, 14, TS, kNoId, 0},
    {kNoId, K::Picture, "", 319, 7, 40, 22, 0, kNoId, kLargeLogoBitmap},
    {kNoId, K::Picture, "", 287, 7, 21, 21, 0, kNoId, kSmallLogoBitmap},
};

// The four radio buttons are numbered by row, not by place on the screen: Variable Design 1 and 2
// are 0 and 1, the existing dip is 2 and the ideal design 3, although it stands a line higher.
// Reordering them changes what a stored choice selects. RO gives only the starting state, since
// the exchange with the sheet model switches boxes later.
const DialogItem kDipPageItems[] = {
    {kDesignGradeBox, K::EditBox, "", 116, 50, 40, 14, TS, kNoId, 0},
    {kReverseGradeBox, K::EditBox, "", 116, 79, 40, 14, TS | RO, kNoId, 0},
    {kApproachDistanceBox, K::EditBox, "", 275, 108, 40, 14, TS | RO, kNoId, 0},
    {kChordLengthBox, K::EditBox, "", 116, 166, 40, 14, TS, kNoId, 0},
    {kReverseSlopeDistanceBox, K::EditBox, "", 116, 108, 40, 14, TS | RO, kNoId, 0},
    {kNoId, K::Label, "Enter the Design Grade", 16, 53, 75, 8, GR, kDesignGradeBox, 0},
    {kNoId, K::Label, "Enter the Reverse Grade", 16, 82, 80, 8, GR, kReverseGradeBox, 0},
    {kNoId, K::Label, "Enter the Approach Distance", 180, 111, 92, 8, GR, kApproachDistanceBox, 0},
    {kNoId, K::Label, "Enter the Chord Length", 16, 169, 74, 8, GR, kChordLengthBox, 0},
    {kNoId, K::Label, "Enter the Reverse slope distance", 16, 107, 90, 16, GR, kReverseSlopeDistanceBox, 0},
    {kDipDepthBox, K::EditBox, "", 275, 50, 40, 14, TS | RO, kNoId, 0},
    {kApproachGradeBox, K::EditBox, "", 275, 79, 40, 14, TS | RO, kNoId, 0},
    {kTangentDistanceBox, K::EditBox, "", 116, 137, 40, 14, TS | RO, kNoId, 0},
    {kNoId, K::Label, "Dip Depth", 239, 53, 33, 8, GR, kDipDepthBox, 0},
    {kNoId, K::Label, "Approach Grade", 219, 82, 53, 8, GR, kApproachGradeBox, 0},
    {kNoId, K::Label, "Reverse Slope Distance, tangent to tangent", 16, 135, 100, 17, GR, kTangentDistanceBox, 0},
    {kActualDipDepthBox, K::EditBox, "", 275, 137, 40, 14, TS | RO, kNoId, 0},
    {kNoId, K::Label, "Actual Dip Depth", 217, 140, 55, 8, GR, kActualDipDepthBox, 0},
    {kVariableDesign1Button, K::RadioButton, "Variable Design 1", 15, 20, 71, 10, GR, kNoId, 0},
    {kVariableDesign2Button, K::RadioButton, "Variable Design 2", 87, 20, 71, 10, 0, kNoId, 0},
    {kExistingDipButton, K::RadioButton, "Existing Dip/Clearance Checking", 161, 31, 118, 13, 0, kNoId, 0},
    {kIdealDesignButton, K::RadioButton, "Ideal Design", 248, 20, 55, 10, 0, kNoId, 0},
    {kVehicleLengthBox, K::EditBox, "", 115, 207, 40, 14, TS, kNoId, 0},
    {kVehicleClearanceBox, K::EditBox, "", 115, 228, 40, 14, TS, kNoId, 0},
    {kNoId, K::Label, "Enter the vehicle length, in feet.", 15, 207, 82, 15, GR, kVehicleLengthBox, 0},
    {kNoId, K::Label, "Enter the vehicle clearance, in feet.", 15, 226, 91, 19, GR, kVehicleClearanceBox, 0},
    {kMinClearanceBox, K::EditBox, "", 297, 207, 40, 14, TS, kNoId, 0},
    {kContactDistanceBox, K::EditBox, "", 297, 228, 40, 14, TS, kNoId, 0},
    {kNoId, K::Label, "Minimum clearence of the vehicle, in inches.", 177, 207, 107, 15, GR, kMinClearanceBox, 0},
    {kNoId, K::Label, "Distance fromt the front wheel to point of contact.", 177, 227, 112, 17, GR,
     kContactDistanceBox, 0},
    {kNoId, K::GroupBox, "Clearance Checker", 7, 194, 336, 77, 0, kNoId, 0},
    {kCheckButton, K::PushButton, "Check", 149, 250, 50, 14, TS, kNoId, 0},
    {kNoId, K::Picture, "", 332, 7, 40, 22, 0, kNoId, kLargeLogoBitmap},
    {kNoId, K::Picture, "", 351, 39, 21, 21, 0, kNoId, kSmallLogoBitmap},
    {kAboutButton, K::PushButton, "About", 322, 177, 50, 14, TS, kNoId, 0},
    {kCutDepthBox, K::EditBox, "", 275, 161, 40, 14, TS | RO, kNoId, 0},
    {kNoId, K::Label, "Cut Depth, ft", 219, 166, 41, 8, GR, kCutDepthBox, 0},
};

// The drawing fills the page above a row of buttons.
const DialogItem kDrawingPageItems[] = {
    {kDrawingView, K::Drawing, "", 7, 7, 365, 244, ST, kNoId, 0},
    {kSavePictureButton, K::PushButton, "&Save Picture...", 7, 258, 64, 14, TS | BT, kNoId, 0},
    {kSaveReportButton, K::PushButton, "Save &Report...", 76, 258, 64, 14, TS | BT, kNoId, 0},
    {kPrintButton, K::PushButton, "&Print...", 145, 258, 50, 14, TS | BT, kNoId, 0},
};

// The Curve Plan's buttons, and the PI station that places the curve on its road.
const DialogItem kCurvePlanItems[] = {
    {kDrawingView, K::Drawing, "", 7, 7, 365, 244, ST, kNoId, 0},
    {kSavePictureButton, K::PushButton, "&Save Picture...", 7, 258, 64, 14, TS | BT, kNoId, 0},
    {kSaveReportButton, K::PushButton, "Save &Report...", 76, 258, 64, 14, TS | BT, kNoId, 0},
    {kPrintButton, K::PushButton, "&Print...", 145, 258, 50, 14, TS | BT, kNoId, 0},
    {kNoId, K::Label, "PI s&tation:", 250, 261, 40, 8, GR | BT, kPiStationBox, 0},
    {kPiStationBox, K::EditBox, "", 292, 258, 80, 14, TS | BT, kNoId, 0},
};

// N is deduced from the array's type, so itemCount follows the table when a row is added: the four
// rows of kDrawingPageItems give 4. A plain pointer parameter would lose that length.
template <std::size_t N>
constexpr DialogTemplate Template(int id, const char* caption, int width, int height, const DialogItem (&items)[N])
{
    // Only the array's address is stored, so items must outlive the template, as the constants
    // above do.
    return DialogTemplate{id, caption, width, height, items, N};
}

// Ids must be unique here, because the search stops at the first match. The sizes belong with the
// items: on the drawing pages the view ends at x = 7 + 365 = 372 and the buttons at y = 258 + 14 =
// 272, both 7 units inside 379 by 279. Items that stretch or keep to the bottom are placed
// relative to this size when the page grows.
const DialogTemplate kTemplates[] = {
    Template(kAboutBoxDialog, "About Trelvik", 235, 79, kAboutBoxItems),
    Template(kCurvePageDialog, "Horizontal Curve Calculator", 366, 221, kCurvePageItems),
    Template(kDipPageDialog, "Broad-Based Dip Designer", 379, 279, kDipPageItems),
    Template(kCurvePlanDialog, "Curve Plan", 379, 279, kCurvePlanItems),
    Template(kDipProfileDialog, "Dip Profile", 379, 279, kDrawingPageItems),
    // Its controls are laid out by the page itself, to grow with the sheet.
    DialogTemplate{kDesignVehiclesDialog, "Design Vehicles", 379, 279, nullptr, 0},
    DialogTemplate{kRoadDialog, "Road", 379, 279, nullptr, 0},
};

}  // namespace

// Gives the template's own wording, whatever text the label on screen has been given since. The
// buddy should be a real control id: labels that name no box hold kNoId, so asking the About box
// for kNoId would return its version line.
const char* LabelTextOf(const DialogTemplate& dialog, int buddy)
{
    // A template without items has a null begin and a count of 0, so the loop ends at once.
    for (const DialogItem& item : dialog) {
        if (item.kind == ItemKind::Label && item.buddy == buddy)
            return item.text;
    }
    // Reached for a control that no label names, such as the drawing view, so a caller must check
    // before making a string of the result.
    return nullptr;
}

const DialogTemplate& FindDialogTemplate(int id)
{
    // Iterating by reference matters: the function returns t itself, and a copy would be gone on
    // return.
    for (const DialogTemplate& t : kTemplates) {
        if (t.id == id)
            return t;
    }
    // An unknown id throws instead of yielding an empty dialog. Not every resource id is a dialog:
    // kSheetCaptionString, 103, ends here with "no dialog template 103".
    throw std::out_of_range("no dialog template " + std::to_string(id));
}
