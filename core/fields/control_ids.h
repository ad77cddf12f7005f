#pragma once

// The controls of the two calculator pages. Each control's objectName is
// its id; the field catalogue says what each box holds.
namespace res {

// Horizontal curve page
constexpr int kForesightAzimuthBox = 1026;
constexpr int kBacksightAzimuthBox = 1027;
constexpr int kCurveLengthBox = 1028;
constexpr int kTractorTrailerButton = 1029;
constexpr int kStingerButton = 1030;
constexpr int kLength1Box = 1031;
constexpr int kLength2Box = 1032;
constexpr int kLength3Box = 1033;
constexpr int kCentralAngleBox = 1034;
constexpr int kRadiusBox = 1035;
constexpr int kEffectiveLengthBox = 1036;
constexpr int kOffTrackingBox = 1037;
constexpr int kMaxLaneWidthBox = 1038;

// Broad-based dip page
constexpr int kDesignGradeBox = 1000;
constexpr int kReverseGradeBox = 1001;
constexpr int kApproachDistanceBox = 1002;
constexpr int kChordLengthBox = 1003;
constexpr int kReverseSlopeDistanceBox = 1004;
constexpr int kDipDepthBox = 1005;
constexpr int kApproachGradeBox = 1006;
constexpr int kTangentDistanceBox = 1007;
constexpr int kActualDipDepthBox = 1008;
constexpr int kVariableDesign1Button = 1016;
constexpr int kVariableDesign2Button = 1018;
constexpr int kExistingDipButton = 1019;
constexpr int kIdealDesignButton = 1020;
constexpr int kVehicleLengthBox = 1021;
constexpr int kVehicleClearanceBox = 1022;
constexpr int kMinClearanceBox = 1023;
constexpr int kContactDistanceBox = 1024;
constexpr int kCheckButton = 1025;
constexpr int kCutDepthBox = 1042;

}  // namespace res
