// The LandXML reader on any bytes, fed in two pieces split anywhere: a file
// is read or refused with one message naming it, and every curve it reads
// has a radius, a central angle and a length the curve formulas can take,
// at stations that write and read back.
#include "core/landxml/landxml_reader.h"
#include "fuzz_support.h"

#include <cmath>

namespace {

// Takes one curve the reader accepted and holds it to what the computation needs, then runs that
// computation with a fixed vehicle.
void CheckCurve(const AlignmentCurve& curve, UnitSystem units)
{
    // The negated comparison catches NaN, which is not above 0; infinity passes it and needs the
    // second test.
    if (!(curve.radius > 0) || !std::isfinite(curve.radius))
        fuzz::Fail("a radius that is not above 0");
    // No separate finite test is needed: NaN fails both comparisons and infinity fails the upper
    // one.
    if (!(curve.centralAngle > 0 && curve.centralAngle < 360))
        fuzz::Fail("a central angle out of range");
    if (!(curve.length > 0) || !std::isfinite(curve.length) || !std::isfinite(curve.pcStation))
        fuzz::Fail("a length or station that is no number");
    const CurveStations stations = curve.Stations();
    for (double station : {stations.pc, stations.pt}) {
        const std::string text = StationTextOfFeet(station, units);
        double back = 0.0;
        // Only stations below half the largest one must read back, which keeps the test away from
        // the limit itself; "undefined" is shown for no number and is skipped.
        if (text != "undefined" && std::fabs(station) < kLargestStation / 2 && !ReadStationFeet(text, units, back))
            fuzz::Fail("a station that does not read back: " + text);
    }
    const CurveVehicle vehicle{StandardTractorTrailer, 15.0, 40.0, 0.0};
    const AlignmentCurveResult result = ComputeAlignmentCurve(curve, vehicle, units);
    if (result.outcome == CurveOutcome::NoCurve || result.messages.size() > 1)
        fuzz::Fail("a curve read that does not compute");
    const std::string unit = units == UnitSystem::Metric ? " m" : " ft";
    for (const std::string* text : {&result.radiusText, &result.effectiveLengthText, &result.offTrackingText}) {
        // Only the ending is compared here, not the digits. The size test comes first so that the
        // subtraction cannot wrap around on a text shorter than its unit.
        if (!text->empty() && *text != "undefined" &&
            (text->size() < unit.size() || text->compare(text->size() - unit.size(), unit.size(), unit) != 0))
            fuzz::Fail("a length result without its unit: " + *text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    // The remainder runs from 0 to size, so either piece may be empty. A first byte of 200 in 50
    // bytes gives 200 % 51 = 47, hence pieces of 47 and 3 bytes.
    const std::size_t split = size == 0 ? 0 : data[0] % (size + 1);
    LandXmlReader reader("fuzz.xml");
    // The second piece is fed only while the reader still wants more; Finish is called in both
    // cases and gives the outcome.
    if (reader.Feed(bytes, split))
        reader.Feed(bytes + split, size - split);
    const LandXmlFile file = reader.Finish();
    // The two values must differ: a file read has at least one alignment, and a refused one has
    // none.
    if (file.Read() == file.alignments.empty())
        fuzz::Fail("read without an alignment, or refused with some");
    if (!file.Read()) {
        if (file.error.rfind("fuzz.xml", 0) != 0 || file.error.back() != '.' ||
            file.error.find('\n') != std::string::npos)
            fuzz::Fail("a message that does not name the file in one sentence: " + file.error);
        if (file.error.size() > 400)
            fuzz::Fail("a message that quotes too much of the file");
        return 0;
    }
    std::size_t kept = 0;
    for (const Alignment& alignment : file.alignments) {
        // Notes count towards the limit together with the curves.
        kept += alignment.curves.size() + alignment.notes.size();
        for (const AlignmentCurve& curve : alignment.curves)
            CheckCurve(curve, file.units);
    }
    if (kept > kMostLandXmlCurves)
        fuzz::Fail("more curves than the limit");
    return 0;
}
