#pragma once

struct DipDesignRecord;
class MessageSink;

// The rear wheel rolls over this much of the approach grade before the
// transition starts.
constexpr double kApproachRun = 40.0;  // ft

// Where a clearance search found the vehicle closest to the ground, in the
// search's own frame: x along the road from the start of the 40-ft approach
// stretch, y the height of the ground profile, both in feet.
struct ClearanceFinding {
    bool examined = false;  // at least one point under the vehicle was examined
    // Why nothing was examined, when nothing was.
    enum class Nothing { ChordTooShort, FrontNeverOnReverseGrade, Refused } nothing = Nothing::Refused;
    double rearX = 0, rearY = 0;    // rear wheel on the approach grade
    double frontX = 0, frontY = 0;  // front wheel on the reverse grade
    double slope = 0;               // of the vehicle line
    double lift = 0;                // the underside above the vehicle line, ft
    double pointX = 0, pointY = 0;  // the examined ground point of the minimum
    double gap = 0;                 // underside above that point, ft
    bool contactFound = false;      // the gap went below the vehicle clearance
    bool bottomsOut = false;
    double contactDistance = 0;     // as the result box shows it, when contactFound
};

// Rolls a vehicle of m_vehicleLength and m_vehicleClearance over the dip of
// the parsed approach grade, reverse grade and chord length, and writes the
// smallest gap (inches) and where it occurs into the two clearance texts.
// Runs on a record that ParseDipInputs has just read. With finding, also
// says where the vehicle stood at that smallest gap; it changes nothing
// else the search does.
void SearchClearance(DipDesignRecord& record, MessageSink& messages, ClearanceFinding* finding = nullptr);

extern const char* const kNoContactText;
extern const char* const kBottomingOutMessage;
