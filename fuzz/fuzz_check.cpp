// The clearance check alone and its finding, one box per line: approach
// grade, reverse grade, chord length, vehicle length, vehicle clearance.
#include "core/common/number_text.h"
#include "core/dip/chord_limit.h"
#include "core/dip/clearance_check.h"
#include "core/dip/clearance_profile.h"
#include "core/dip/dip_record.h"
#include "core/scene/dip_profile_scene.h"
#include "fuzz_support.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Lines pads a short input to five entries, one for each field the check reads, as TypeLines
    // takes them by position.
    const std::vector<std::string> box = fuzz::Lines(data, size, 5);
    DipDesignRecord record;
    fuzz::TypeLines(record, box, true);
    record.ParseDipInputs();
    // The marker is no valid result text, so any write by the search shows: a refusal must leave
    // both boxes at it, and a completed check must replace both.
    record.m_minClearanceText = record.m_contactDistanceText = "kept";

    fuzz::CheckedSink messages;
    ClearanceFinding finding;
    SearchClearance(record, messages, &finding);
    if (messages.Said(kLongChordMessage) || messages.Said(kChordNotANumberMessage)) {
        if (record.m_minClearanceText != "kept" || record.m_contactDistanceText != "kept")
            fuzz::Fail("a refused check wrote its results");
        return 0;
    }
    if (!fuzz::IsResultText(record.m_minClearanceText, 1, ""))
        fuzz::Fail("minimum clearance: " + record.m_minClearanceText);
    if (record.m_contactDistanceText != kNoContactText && !fuzz::IsResultText(record.m_contactDistanceText, 1, " ft"))
        fuzz::Fail("contact distance: " + record.m_contactDistanceText);
    // Both sides must agree in both directions: a contact found needs a distance in the box, and
    // none found needs the no-contact text.
    if (finding.contactFound != (record.m_contactDistanceText != kNoContactText))
        fuzz::Fail("the finding and the contact box disagree");
    if (finding.bottomsOut != messages.Said(kBottomingOutMessage))
        fuzz::Fail("the finding and the message disagree about bottoming out");
    if (finding.contactFound) {
        std::string text;
        // The gap is multiplied by 12 before comparing, so a gap of 0.25 must stand in the box as
        // 3.0. Comparing the formatted texts makes the finding and the box agree after rounding
        // too.
        if (FormatOneDecimal(finding.gap * 12) != record.m_minClearanceText)
            fuzz::Fail("the finding's gap is not the minimum shown");
        if (FormatFeet(text, finding.contactDistance) != record.m_contactDistanceText)
            fuzz::Fail("the finding's contact is not the distance shown");
    }
    const ClearanceProfile profile = BuildClearanceProfile(record, &finding);
    if (profile.hasVehicle && !finding.examined)
        fuzz::Fail("a vehicle drawn where nothing was examined");
    (void)profile.Description();
    // The profile the page would draw of this check, as data and as files.
    DipDesignRecord shown = record;
    // The copy is parsed again so that its numbers come from the boxes as the search left them, as
    // on a page drawn after the check.
    shown.ParseDipInputs();
    const ClearanceProfile drawn = BuildClearanceProfile(shown, &finding);
    // The same profile is laid out at a large and a small size, since the layout depends on the
    // room it is given.
    for (const auto& size : {std::pair{720.0, 468.0}, std::pair{240.0, 180.0}})
        fuzz::CheckScene([&] { return BuildDipProfileScene(drawn, size.first, size.second); });
    return 0;
}
