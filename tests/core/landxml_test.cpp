/*
 * Reads LandXML text into alignments and checks the curves, stations, notes and error messages
 * that come out, then passes the curves to ComputeAlignmentCurve and holds its results against
 * fixed texts and against the curve page. Input arrives as a file on disk, as a whole string, or
 * in pieces through LandXmlReader, where Feed takes the bytes in order and returns false once the
 * file is refused, and Finish gives the result. A refused file yields one message and no
 * alignments. Many expected messages name a line, so they depend on the exact line layout that the
 * Landxml and OneCurve helpers write.
 */
#include "core/landxml/landxml_reader.h"

#include "core/actions/curve_action.h"
#include "core/common/quantity_text.h"

#include "../examples/worked_examples.h"
#include "recording_sink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// The build defines the macro as the directory of the example files. Tests append a slash and a
// file name, and the last test tries to read the directory itself.
const std::string kExamples = TRELVIK_LANDXML_EXAMPLES;
constexpr UnitSystem kUs = UnitSystem::UsCustomary;
constexpr UnitSystem kMetric = UnitSystem::Metric;

// Binary mode keeps the line ends as they are on disk. A file that cannot be opened gives an empty
// string, which the reader refuses, so the test that uses it fails at its first check.
std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The lengths are in feet whichever unit system the results are shown in; the third length is 0
// because a tractor-trailer is described by two.
CurveVehicle TractorTrailer(double length1, double length2) { return {StandardTractorTrailer, length1, length2, 0.0}; }

// A file as CAD programs write one, around the alignments given.
std::string Landxml(const std::string& alignments, const std::string& units =
                                                        "<Units><Imperial linearUnit=\"foot\" "
                                                        "angularUnit=\"decimal degrees\"/></Units>")
{
    return "<?xml version=\"1.0\"?>\n<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\">\n" +
           units + "\n<Alignments>\n" + alignments + "\n</Alignments>\n</LandXML>\n";
}

std::string OneCurve(const std::string& curve)
{
    return "<Alignment name=\"A\" staStart=\"0\"><CoordGeom>\n" + curve + "\n</CoordGeom></Alignment>";
}

// Three curves between lines, with a spiral before the second: the stations
// run on from staStart through every element, the spiral's included.
TEST(LandXml, ReadsTheAlignmentOfAUsFile)
{
    // The elements of this file add up as 300 ft of line from station 100, a curve of 200, a line
    // of 150, a spiral of 60, a curve of 500, a line of 200 and a curve of 100. That is 1510 ft,
    // and the end is at 100 + 1510 = 1610, the PT of the last curve.
    const LandXmlFile file = ReadLandXmlFile(kExamples + "/forest_road_us.xml");
    ASSERT_TRUE(file.Read()) << file.error;
    EXPECT_EQ(file.units, kUs);
    ASSERT_EQ(file.alignments.size(), 1u);
    const Alignment& road = file.alignments[0];
    EXPECT_EQ(road.name, "Forest Road 12");
    EXPECT_EQ(road.startStation, 100.0);
    EXPECT_EQ(road.length, 1510.0);
    // The spiral gives a note and no curve, but its 60 ft still count: without them the second
    // curve would start at 750 and not at 810.
    EXPECT_EQ(road.notes, std::vector<std::string>{"The Spiral at 7+50.00 is not handled and is skipped."});
    ASSERT_EQ(road.curves.size(), 3u);

    struct Expected {
        double pc, radius, centralAngle, length;
        bool right;
        const char *pcText, *piText, *ptText;
    };
    // The PI lies one tangent past the PC, and the PT one arc length past it. For the first curve
    // the tangent is 254.6478 x tan(22.5 degrees) = 105.48, so the PI is at 505.48, while the PT
    // is at 400 + 200 = 600. Adding the tangent twice would give 610.96, which is not the station
    // along the road.
    const Expected expected[] = {
        {400.0, 254.6478, 45.0, 200.0, true, "4+00.00", "5+05.48", "6+00.00"},
        {810.0, 318.3099, 90.0, 500.0, false, "8+10.00", "11+28.31", "13+10.00"},
        // No delta: the angle is the length over the radius, 60.0019 degrees.
        {1510.0, 95.49, 100.0 / 95.49 * 180.0 / 3.14159265358979323846, 100.0, true, "15+10.00", "15+65.13",
         "16+10.00"},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const AlignmentCurve& curve = road.curves[i];
        const Expected& e = expected[i];
        EXPECT_EQ(curve.pcStation, e.pc) << i;
        EXPECT_EQ(curve.radius, e.radius) << i;
        // The third angle is worked out by division, so a difference in the last bits is allowed
        // here; the stations and lengths are compared exactly.
        EXPECT_DOUBLE_EQ(curve.centralAngle, e.centralAngle) << i;
        EXPECT_EQ(curve.length, e.length) << i;
        EXPECT_EQ(curve.turnsRight, e.right) << i;
        const CurveStations stations = curve.Stations();
        EXPECT_EQ(StationText(stations.pc, kUs), e.pcText) << i;
        EXPECT_EQ(StationText(stations.pi, kUs), e.piText) << i;
        EXPECT_EQ(StationText(stations.pt, kUs), e.ptText) << i;
    }
    // Points are a northing then an easting.
    ASSERT_TRUE(road.curves[0].centre && road.curves[0].pi);
    // The two coordinates differ enough to show a swap. The PI's northing is 5300 plus the tangent
    // of 105.4786, the same tangent that gives the PI station.
    EXPECT_EQ(road.curves[0].centre->northing, 5300.0);
    EXPECT_EQ(road.curves[0].centre->easting, 2254.6478);
    EXPECT_EQ(road.curves[0].pi->northing, 5405.4786);
}

// Curve 1 is the first worked curve and curve 2 the stinger's: their own
// radius and central angle give the page's texts.
TEST(LandXml, CurvesComputeAsThePageDoes)
{
    // The curves come from the file, so this covers the whole way from XML text to the texts
    // shown. The case's curve number is an index from 0; the failure text adds one.
    const LandXmlFile file = ReadLandXmlFile(kExamples + "/forest_road_us.xml");
    ASSERT_TRUE(file.Read()) << file.error;
    const std::vector<AlignmentCurve>& curves = file.alignments.at(0).curves;
    struct Case {
        std::size_t curve;
        CurveVehicle vehicle;
        UnitSystem system;
        CurveOutcome outcome;
        const char *angle, *radius, *effective, *offTracking, *laneWidth;
        std::vector<std::string> messages;
    };
    // Effective lengths can be checked by hand: sqrt(15² + 40²) = 42.7 for the tractor-trailer,
    // and sqrt(20² - 5² + 30²) = 35.7 for the stinger, whose second length is subtracted. Each
    // lane width in feet is 12.0 above the off-tracking. In metres the unrounded values are
    // converted, so 1.08 and 4.73 need not differ by a rounded 3.66. The last vehicle's 100.0 ft
    // is more than the 95.5 ft radius, so it stops after the effective length.
    const Case cases[] = {
        {0, TractorTrailer(15, 40), kUs, CurveOutcome::Complete, "45.00 degrees", "254.6 ft", "42.7 ft", "3.5 ft",
         "15.5 ft", {}},
        {0, TractorTrailer(15, 40), kMetric, CurveOutcome::Complete, "45.00 degrees", "77.62 m", "13.02 m", "1.08 m",
         "4.73 m", {}},
        {1, {StingerLogTruck, 20, 5, 30}, kUs, CurveOutcome::Complete, "90.00 degrees", "318.3 ft", "35.7 ft",
         "2.0 ft", "14.0 ft", {}},
        {1, {StingerLogTruck, 20, 5, 0}, kUs, CurveOutcome::NoLength3, "90.00 degrees", "318.3 ft", "", "", "",
         {kThreeLengthsMessage}},
        {2, TractorTrailer(60, 60), kUs, CurveOutcome::Complete, "60.00 degrees", "95.5 ft", "84.9 ft", "28.4 ft",
         "40.4 ft", {}},
        {2, TractorTrailer(80, 60), kUs, CurveOutcome::CannotMakeCorner, "60.00 degrees", "95.5 ft", "100.0 ft", "",
         "", {kCannotMakeCornerMessage}},
    };
    // A computation that stops early still fills the texts it got to: angle and radius stay, and
    // the results after the stop must be empty and not zero.
    for (const Case& c : cases) {
        const AlignmentCurveResult r = ComputeAlignmentCurve(curves[c.curve], c.vehicle, c.system);
        const std::string name = "curve " + std::to_string(c.curve + 1) + " " + r.centralAngleText;
        EXPECT_EQ(r.outcome, c.outcome) << name;
        EXPECT_EQ(r.centralAngleText, c.angle) << name;
        EXPECT_EQ(r.radiusText, c.radius) << name;
        EXPECT_EQ(r.effectiveLengthText, c.effective) << name;
        EXPECT_EQ(r.offTrackingText, c.offTracking) << name;
        EXPECT_EQ(r.maxLaneWidthText, c.laneWidth) << name;
        EXPECT_EQ(r.messages, c.messages) << name;
    }
}

// The same formulas as the page, to the last bit: a curve of the page's
// own radius and whole-degree angle gives the page's values.
TEST(LandXml, OwnRadiusComputationIsThePagesFromTheRadiusOn)
{
    // Each worked Apply is run on the page first. The radius and angle it computed are then given
    // to ComputeAlignmentCurve as if a file had supplied them, with the same vehicle.
    for (const WorkedExample& example : WorkedExamples()) {
        if (example.action != WorkedExample::Action::CurveApply)
            continue;
        RecordingSink sink;
        const CurveRecord typed = TypedCurve(example);
        const CurveSnapshot page = ApplyCurve(typed, sink);
        const CurveRecord& shown = page.Computed();
        // An Apply that stopped before it had a radius leaves nothing to start from.
        if (!shown.m_radiusValue)
            continue;
        AlignmentCurve curve;
        // The stored values are used and not the texts in the boxes; a radius rounded to one
        // decimal would spoil the exact comparison below.
        curve.radius = *shown.m_radiusValue;
        curve.centralAngle = *shown.m_centralAngleValue;
        curve.length = typed.m_curveLength;
        const CurveVehicle vehicle{typed.m_vehicleType, typed.m_length1, typed.m_length2, typed.m_length3};
        const AlignmentCurveResult own = ComputeAlignmentCurve(curve, vehicle);
        EXPECT_EQ(own.effectiveLength, shown.m_effectiveLengthValue) << example.name;
        EXPECT_EQ(own.offTracking, shown.m_offTrackingValue) << example.name;
        EXPECT_EQ(own.maxLaneWidth, shown.m_maxLaneWidthValue) << example.name;
        EXPECT_EQ(own.messages, page.messages) << example.name;
        // A page whose Apply stops early can keep the text of an earlier one, so the texts are
        // compared only where this computation has an effective length of its own.
        if (own.effectiveLength) {
            EXPECT_EQ(own.effectiveLengthText, shown.m_effectiveLengthText) << example.name;
        }
    }
    // A curve left as constructed, with no radius or angle set, is answered with an outcome and a
    // message and not with numbers.
    AlignmentCurve none;
    const AlignmentCurveResult noCurve = ComputeAlignmentCurve(none, TractorTrailer(15, 40));
    EXPECT_EQ(noCurve.outcome, CurveOutcome::NoCurve);
    EXPECT_EQ(noCurve.messages, std::vector<std::string>{kNoOwnCurveMessage});
}

// A prefixed namespace, metres, dd.mm.ss, a curve given by its points only,
// a station equation, and a second alignment.
TEST(LandXml, ReadsAMetricFileWithItsPoints)
{
    // Stations and lengths are held in feet even for a metric file, so the checks convert back to
    // metres. The file's own unit is kept beside them for display.
    const LandXmlFile file = ReadLandXmlFile(kExamples + "/forest_road_metric.xml");
    ASSERT_TRUE(file.Read()) << file.error;
    EXPECT_EQ(file.units, kMetric);
    ASSERT_EQ(file.alignments.size(), 2u);
    const Alignment* spur = FindAlignment(file, "Spur 3");
    ASSERT_TRUE(spur);
    EXPECT_EQ(spur->units, kMetric);
    EXPECT_EQ(StationTextOfFeet(spur->startStation, kMetric), "1+000.000");
    ASSERT_EQ(spur->curves.size(), 2u);
    EXPECT_EQ(spur->notes.size(), 1u);
    EXPECT_NE(spur->notes.at(0).find("StaEquation"), std::string::npos);

    // Centre 1000 N 500 E, from 1000 N 450 E to 950 N 500 E, to the left.
    const AlignmentCurve& byPoints = spur->curves[0];
    // The start is 50 m west of the centre and the end 50 m south of it. Going left from west to
    // south is a quarter turn of 90 degrees; the other way round would be 270. The arc is 50 x pi
    // / 2 = 78.540 m, so the PT is at 1040 + 78.540 = 1118.540. The angle and arc come out of
    // trigonometry and unit conversion, hence the small tolerances.
    EXPECT_DOUBLE_EQ(FeetToMetres(byPoints.radius), 50.0);
    EXPECT_NEAR(byPoints.centralAngle, 90.0, 1e-12);
    EXPECT_FALSE(byPoints.turnsRight);
    EXPECT_NEAR(FeetToMetres(byPoints.length), 25.0 * 3.14159265358979323846, 1e-9);
    EXPECT_EQ(StationTextOfFeet(byPoints.Stations().pc, kMetric), "1+040.000");
    EXPECT_EQ(StationTextOfFeet(byPoints.Stations().pi, kMetric), "1+090.000");
    EXPECT_EQ(StationTextOfFeet(byPoints.Stations().pt, kMetric), "1+118.540");

    // 30.3000 in dd.mm.ss is 30 degrees 30 minutes.
    const AlignmentCurve& byAngle = spur->curves[1];
    // Read as plain decimal degrees this would be 30.3. The PT confirms the right reading: 60 m x
    // 30.5 degrees is an arc of 31.940 m, from 1190 to 1221.940.
    EXPECT_EQ(byAngle.centralAngle, 30.5);
    EXPECT_TRUE(byAngle.turnsRight);
    EXPECT_EQ(StationTextOfFeet(byAngle.Stations().pc, kMetric), "1+190.000");
    EXPECT_EQ(StationTextOfFeet(byAngle.Stations().pt, kMetric), "1+221.940");
    EXPECT_EQ(ComputeAlignmentCurve(byAngle, TractorTrailer(15, 40), kMetric).radiusText, "60.00 m");

    // An alignment with no curves is still listed, and a name must match in full: "Spur" does not
    // find "Spur 3".
    const Alignment* landing = FindAlignment(file, "Landing");
    ASSERT_TRUE(landing);
    EXPECT_TRUE(landing->curves.empty());
    EXPECT_FALSE(FindAlignment(file, "Spur"));
}

// However the bytes arrive, the file reads the same.
TEST(LandXml, ReadsTheSameInAnyPieces)
{
    const std::string bytes = Bytes(kExamples + "/forest_road_us.xml");
    const LandXmlFile whole = ReadLandXml(bytes, "road.xml");
    ASSERT_TRUE(whole.Read()) << whole.error;
    // Pieces of one byte split every tag, name and number, pieces of seven split them at shifting
    // places, and 4096 is a common block size. The last piece is cut to the bytes left.
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
        LandXmlReader reader("road.xml");
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            ASSERT_TRUE(reader.Feed(bytes.data() + at, std::min(piece, bytes.size() - at)));
        const LandXmlFile read = reader.Finish();
        ASSERT_TRUE(read.Read()) << read.error;
        ASSERT_EQ(read.alignments.at(0).curves.size(), 3u);
        // The comparison is exact, since a number cut between two pieces must be read from all its
        // digits.
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(read.alignments[0].curves[i].pcStation, whole.alignments[0].curves[i].pcStation);
            EXPECT_EQ(read.alignments[0].curves[i].centralAngle, whole.alignments[0].curves[i].centralAngle);
        }
        EXPECT_EQ(read.alignments[0].notes, whole.alignments[0].notes);
    }
}

// A file that must be refused and the complete message it must give; the name only labels a
// failure.
struct Refused {
    const char* name;
    std::string bytes;
    std::string message;
};

std::string BillionLaughs()
{
    std::string dtd = "<!DOCTYPE LandXML [\n<!ENTITY lol0 \"lol\">\n";
    for (int i = 1; i < 10; ++i) {
        dtd += "<!ENTITY lol" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            dtd += "&lol" + std::to_string(i - 1) + ";";
        dtd += "\">\n";
    }
    return "<?xml version=\"1.0\"?>\n" + dtd + "]>\n<LandXML>&lol9;</LandXML>\n";
}

// One entity without nesting: 20000 references to 50000 characters would make a thousand million
// characters out of a file of about 110 kB. A limit on nesting alone would not catch it.
std::string QuadraticBlowup()
{
    std::string refs;
    for (int i = 0; i < 20000; ++i)
        refs += "&a;";
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE LandXML [<!ENTITY a \"" + std::string(50000, 'x') +
           "\">]>\n<LandXML>" + refs + "</LandXML>\n";
}

// Built once, on the first call, because many entries are put together by the helpers above. A
// message names a line where the fault is found on one; a missing alignment is known only at the
// end, so it has none.
const std::vector<Refused>& RefusedFiles()
{
    // Some entries fix an order or an edge. Units that come after the first Alignment count as
    // missing. A central angle must be below 360, so 360 itself is refused. A bad value is quoted
    // with its line breaks and tabs folded into one space, and cut to 40 characters. A point
    // spread over two lines is reported on the line where its text ends.
    static const std::vector<Refused> files = {
        {"billion laughs", BillionLaughs(),
         "road.xml, line 3: it declares an entity (\"lol0\"), which a LandXML file never needs."},
        {"quadratic blowup", QuadraticBlowup(),
         "road.xml, line 2: it declares an entity (\"a\"), which a LandXML file never needs."},
        {"external entity",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE LandXML [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>\n"
         "<LandXML>&secret;</LandXML>",
         "road.xml, line 2: it declares an entity (\"secret\"), which a LandXML file never needs."},
        {"external parameter entity",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE LandXML [<!ENTITY % remote SYSTEM \"http://192.0.2.1/x.dtd\"> %remote;]>\n"
         "<LandXML/>",
         "road.xml, line 2: it declares an entity (\"remote\"), which a LandXML file never needs."},
        {"entity of an unread DTD",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE LandXML SYSTEM \"http://192.0.2.1/landxml.dtd\">\n<LandXML>\n&x;</LandXML>",
         "road.xml, line 4: it refers to an entity (\"&x;\") that it does not declare."},
        {"undeclared entity", "<LandXML>&x;</LandXML>",
         "road.xml, line 1: the XML cannot be read: undefined entity."},
        {"deep nesting", "<LandXML>" + [] {
             // The elements are never closed, but the depth limit of 256 is reached long before
             // the end of the text could matter.
             std::string deep;
             for (int i = 0; i < 100000; ++i)
                 deep += "<a>";
             return deep;
         }(),
         "road.xml, line 1: elements nest more than 256 deep."},
        {"empty", "", "road.xml, line 1: the XML cannot be read: no element found."},
        {"not XML", "Station,Radius\n1+00,200\n", "road.xml, line 1: the XML cannot be read: syntax error."},
        {"truncated", Landxml(OneCurve("<Curve rot=\"cw\" radius=\"100\" delta=\"30\"/>")).substr(0, 200),
         "road.xml, line 5: the XML cannot be read: unclosed token."},
        {"not LandXML", "<svg xmlns=\"http://www.w3.org/2000/svg\"><Alignment/></svg>",
         "road.xml, line 1: not a LandXML file (its first element is \"svg\")."},
        {"no alignment", Landxml(""), "road.xml: no Alignment."},
        {"no units",
         "<LandXML><Alignments><Alignment name=\"A\" staStart=\"0\"/></Alignments><Units><Metric "
         "linearUnit=\"meter\"/></Units></LandXML>",
         "road.xml, line 1: no Units (Units/Imperial or Units/Metric) before its first Alignment."},
        {"no linear unit", Landxml("", "<Units><Metric angularUnit=\"radians\"/></Units>"),
         "road.xml, line 3: Units/Metric gives no linearUnit."},
        {"unknown linear unit", Landxml("", "<Units><Imperial linearUnit=\"furlong\"/></Units>"),
         "road.xml, line 3: the linearUnit \"furlong\" is none of foot, USSurveyFoot, inch, meter, millimeter, "
         "centimeter, kilometer."},
        {"unknown angular unit", Landxml("", "<Units><Metric linearUnit=\"meter\" angularUnit=\"gon\"/></Units>"),
         "road.xml, line 3: the angularUnit \"gon\" is none of decimal degrees, decimal dd.mm.ss, radians, grads."},
        {"no angular unit for a delta",
         Landxml(OneCurve("<Curve rot=\"cw\" radius=\"100\" delta=\"30\"/>"),
                 "<Units><Imperial linearUnit=\"foot\"/></Units>"),
         "road.xml, line 6: the Units give no angularUnit for the delta of the Curve in alignment \"A\"."},
        {"alignment without a name", Landxml("<Alignment staStart=\"0\"/>"),
         "road.xml, line 5: an Alignment gives no name."},
        {"alignment without staStart", Landxml("<Alignment name=\"Main\"/>"),
         "road.xml, line 5: alignment \"Main\" gives no staStart."},
        {"staStart not a number", Landxml("<Alignment name=\"Main\" staStart=\"10+00\"/>"),
         "road.xml, line 5: the staStart \"10+00\" of alignment \"Main\" is not a number."},
        {"radius with a comma", Landxml(OneCurve("<Curve rot=\"cw\" radius=\"254,6\" delta=\"45\"/>")),
         "road.xml, line 6: the radius \"254,6\" of the Curve in alignment \"A\" is not a number."},
        {"radius out of range", Landxml(OneCurve("<Curve rot=\"cw\" radius=\"1e999\" delta=\"45\"/>")),
         "road.xml, line 6: the radius \"1e999\" of the Curve in alignment \"A\" is not a number."},
        {"radius NaN", Landxml(OneCurve("<Curve rot=\"cw\" radius=\"NaN\" delta=\"45\"/>")),
         "road.xml, line 6: the radius \"NaN\" of the Curve in alignment \"A\" is not a number."},
        {"long bad number quoted short",
         Landxml(OneCurve("<Curve rot=\"cw\" radius=\"" + std::string(100000, '9') + "x\" delta=\"45\"/>")),
         "road.xml, line 6: the radius \"" + std::string(40, '9') +
             "...\" of the Curve in alignment \"A\" is not a number."},
        {"radius 0", Landxml(OneCurve("<Curve rot=\"cw\" radius=\"0\" delta=\"45\"/>")),
         "road.xml, line 6: the Curve in alignment \"A\" has a radius of 0.0 ft, not above 0."},
        {"delta of 360", Landxml(OneCurve("<Curve rot=\"cw\" radius=\"100\" delta=\"360\"/>")),
         "road.xml, line 6: the Curve in alignment \"A\" has a central angle of 360.00 degrees, not above 0 and "
         "below 360."},
        {"no rot", Landxml(OneCurve("<Curve radius=\"100\" delta=\"45\"/>")),
         "road.xml, line 6: the Curve in alignment \"A\" gives no rot (cw or ccw)."},
        {"bad rot", Landxml(OneCurve("<Curve rot=\"left\" radius=\"100\" delta=\"45\"/>")),
         "road.xml, line 6: the rot \"left\" of the Curve in alignment \"A\" is neither cw nor ccw."},
        {"no radius", Landxml(OneCurve("<Curve rot=\"cw\" delta=\"45\"><Start>0 0</Start></Curve>")),
         "road.xml, line 6: the Curve in alignment \"A\" gives no radius (radius, or Center and Start)."},
        {"point by name only",
         Landxml(OneCurve("<Curve rot=\"cw\" radius=\"100\"><Start pntRef=\"P1\"/><End pntRef=\"P2\"/></Curve>")),
         "road.xml, line 6: the Curve in alignment \"A\" gives no central angle (delta, length, or Center, Start "
         "and End)."},
        {"bad point", Landxml(OneCurve("<Curve rot=\"cw\" radius=\"100\" delta=\"9\"><Center>5000 east</Center></Curve>")),
         "road.xml, line 6: the Center \"5000 east\" of the Curve in alignment \"A\" is not a northing and an "
         "easting."},
        {"point over two lines",
         Landxml(OneCurve("<Curve rot=\"cw\" radius=\"100\" delta=\"9\"><Center>5000\n\teast</Center></Curve>")),
         "road.xml, line 7: the Center \"5000 east\" of the Curve in alignment \"A\" is not a northing and an "
         "easting."},
        {"line without a length", Landxml(OneCurve("<Line><Start>0 0</Start></Line>")),
         "road.xml, line 6: the Line in alignment \"A\" gives no length (length, or Start and End)."},
        {"spiral without a length", Landxml(OneCurve("<Spiral rot=\"cw\" radiusStart=\"INF\" radiusEnd=\"100\"/>")),
         "road.xml, line 6: the Spiral in alignment \"A\" gives no length, so the stations after it are not known."},
    };
    return files;
}

TEST(LandXml, RefusesEachBadFileWithOneMessage)
{
    // The whole message is compared, not a part of it. The empty list shows that alignments read
    // before the fault are not handed out.
    for (const Refused& refused : RefusedFiles()) {
        const LandXmlFile file = ReadLandXml(refused.bytes, "road.xml");
        EXPECT_EQ(file.error, refused.message) << refused.name;
        EXPECT_TRUE(file.alignments.empty()) << refused.name;
    }
}

// A million curves stop being read at the limit: the rest is never fed.
TEST(LandXml, RefusesAMillionCurvesAtTheLimit)
{
    LandXmlReader reader("million.xml");
    const std::string head = Landxml("").substr(0, Landxml("").find("</Alignments>")) +
                             "<Alignment name=\"A\" staStart=\"0\"><CoordGeom>\n";
    ASSERT_TRUE(reader.Feed(head.data(), head.size()));
    std::string thousand;
    for (int i = 0; i < 1000; ++i)
        thousand += "<Curve rot=\"cw\" radius=\"500\" length=\"10\"/>\n";
    // Only accepted blocks are counted, as a refused Feed ends the loop before the increment. A
    // hundred blocks of 1000 reach the limit exactly, and the next one fails on its first curve.
    int fed = 0;
    while (fed < 1000 && reader.Feed(thousand.data(), thousand.size()))
        ++fed;
    EXPECT_EQ(fed, 100) << "read on past 100000 curves";
    // Finish may be called after a refused Feed and gives the message of that refusal.
    const LandXmlFile file = reader.Finish();
    EXPECT_EQ(file.error, "million.xml, line 100007: more than 100000 curves and spirals.");
    EXPECT_TRUE(file.alignments.empty());
}

// The geometry in file order, for a drawing in the file's own grid: each
// element with its station, length and the points the file gave.
TEST(LandXml, KeepsEveryElementInOrderWithItsPoints)
{
    const LandXmlFile file = ReadLandXmlFile(kExamples + "/forest_road_us.xml");
    ASSERT_TRUE(file.Read()) << file.error;
    const std::vector<AlignmentElement>& elements = file.alignments[0].elements;
    using Kind = AlignmentElement::Kind;
    const Kind kinds[] = {Kind::Line, Kind::Curve, Kind::Line, Kind::Other, Kind::Curve, Kind::Line, Kind::Curve};
    // This must stop the test on a mismatch, since the checks below index the elements directly.
    ASSERT_EQ(elements.size(), std::size(kinds));
    for (std::size_t i = 0; i < elements.size(); ++i)
        EXPECT_EQ(elements[i].kind, kinds[i]) << i;
    // An element that is neither a line nor a curve keeps its tag as its name, and its station is
    // the 7+50.00 of the note.
    EXPECT_EQ(elements[3].name, "Spiral");
    EXPECT_EQ(elements[3].startStation, 750.0);
    // An index into the alignment's curves, counted from 0: the fifth element is the second curve.
    EXPECT_EQ(elements[4].curve, 1);
    ASSERT_TRUE(elements[1].centre);
    EXPECT_EQ(elements[1].centre->easting, 2254.6478);
    EXPECT_FALSE(elements[5].start && elements[5].centre);
}

// Lines count towards a limit too: a file of a million of them is refused
// before it costs more memory.
TEST(LandXml, RefusesMoreElementsThanTheLimit)
{
    LandXmlReader reader("lines.xml");
    const std::string head = Landxml("").substr(0, Landxml("").find("</Alignments>")) +
                             "<Alignment name=\"A\" staStart=\"0\"><CoordGeom>\n";
    ASSERT_TRUE(reader.Feed(head.data(), head.size()));
    std::string thousand;
    for (int i = 0; i < 1000; ++i)
        thousand += "<Line length=\"1\"/>\n";
    int fed = 0;
    while (fed < 1000 && reader.Feed(thousand.data(), thousand.size()))
        ++fed;
    EXPECT_EQ(fed, 200);
    EXPECT_EQ(reader.Finish().error, "lines.xml, line 200007: more than 200000 lines, curves and spirals.");
}

// The head is 10 bytes, so 63 blocks of 1 MB stay under 64 MB and the 64th goes 10 bytes over. The
// blocks are spaces inside the root element, which is valid XML, so that only the size can be the
// reason for the refusal.
TEST(LandXml, RefusesAFileOfMoreThan64Megabytes)
{
    LandXmlReader reader("huge.xml");
    const std::string head = "<LandXML>\n";
    ASSERT_TRUE(reader.Feed(head.data(), head.size()));
    const std::string megabyte(1 << 20, ' ');
    int fed = 0;
    while (fed < 100 && reader.Feed(megabyte.data(), megabyte.size()))
        ++fed;
    EXPECT_EQ(fed, 63);
    EXPECT_EQ(reader.Finish().error, "huge.xml: larger than 64 MB, far more than a file of alignments needs.");
}

TEST(LandXml, SaysWhyAFileCannotBeRead)
{
    // The message is the path as given, then the system's own words for the error. On Linux a
    // directory can be opened for reading and only the read fails, so the second case needs more
    // than a check that the file opened.
    EXPECT_EQ(ReadLandXmlFile(kExamples + "/missing.xml").error,
              kExamples + "/missing.xml: No such file or directory.");
    EXPECT_EQ(ReadLandXmlFile(kExamples).error, kExamples + ": Is a directory.");
}

}  // namespace
