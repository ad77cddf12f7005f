#pragma once

#include <cstdint>
#include <optional>
#include <string>

enum DipDesignMode : std::int32_t {
    VariableDesign1 = 0,
    VariableDesign2 = 1,
    ExistingDipCheck = 2,
    IdealDesign = 3,
};

// What the dip page shows, and what the solver and the clearance checker
// work with. Grades are shown in percent and computed as fractions; lengths
// and depths are in feet, the minimum clearance in inches.
struct DipDesignRecord {
    // Bound to the page's boxes, in the order they are exchanged.
    std::string m_approachDistanceText = "0";
    std::string m_approachGradeText = "6";
    std::string m_tangentDistanceText = "0";
    std::string m_chordLengthText = "5";
    std::string m_dipDepthText = "1.5";  // never written by the program
    double m_designGrade = 5.0;          // percent
    std::string m_reverseSlopeDistanceText = "0";
    std::string m_reverseGradeText = "3";
    std::string m_actualDipDepthText;
    std::int32_t m_designMode = IdealDesign;
    std::string m_contactDistanceText;
    std::string m_minClearanceText;
    double m_vehicleClearance = 0.0;  // ft
    double m_vehicleLength = 0.0;     // ft
    std::string m_cutDepthText;

    // Working values; each is written before it is read on every path.
    double m_targetDipDepth = 0.0;
    double m_trialDipDepth = 0.0;
    double m_designSlope = 0.0;
    double m_reverseSlopeDistance = 0.0;
    double m_approachDistance = 0.0;
    double m_approachSlope = 0.0;
    double m_reverseSlope = 0.0;
    double m_chordLength = 0.0;
    double m_cutDepth = 0.0;
    double m_dipDepth = 0.0;  // during a design, the depth of the current pass
    double m_tangentDistance = 0.0;
    double m_actualDipDepth = 0.0;
    std::string m_workText;  // result texts are built here

    // The unrounded value behind each result text the current action wrote,
    // in the unit of the computations: percent for grades, feet for lengths
    // (the minimum clearance too, which its box shows in inches).
    std::optional<double> m_approachDistanceValue;
    std::optional<double> m_approachGradeValue;
    std::optional<double> m_reverseSlopeDistanceValue;
    std::optional<double> m_reverseGradeValue;
    std::optional<double> m_tangentDistanceValue;
    std::optional<double> m_actualDipDepthValue;
    std::optional<double> m_cutDepthValue;
    std::optional<double> m_minClearanceValue;
    std::optional<double> m_contactDistanceValue;
    // Forgets them, at the start of an action.
    void ClearResultValues();

    // Reads the input texts into the working values; validates nothing.
    void ParseDipInputs();
};
