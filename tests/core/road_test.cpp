// A road of many curves from a spreadsheet's CSV or a LandXML file: its
// rows as the curve page would show them, the road's vehicle or the row's
// own, and hostile files refused with one message in bounded time.
#include "core/road/road.h"
#include "core/road/road_report.h"
#include "core/design/design_file.h"
#include "core/road/road_design.h"
#include "core/road/road_scene.h"
#include "core/scene/curve_plan_scene.h"
#include "core/scene/dxf_writer.h"

#include "core/curve/curve_record.h"
#include "core/sheet/sheet_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

const std::string kTwentyCurves = TRELVIK_ROAD_EXAMPLES "/forest_road_20_curves.csv";
const std::string kThreeCurves = TRELVIK_LANDXML_EXAMPLES "/forest_road_us.xml";
const std::string kMetricCurves = TRELVIK_LANDXML_EXAMPLES "/forest_road_metric.xml";

RoadSettings ForVehicle(std::int32_t type, double length1, double length2, double length3,
                        UnitSystem units = UnitSystem::UsCustomary)
{
    RoadSettings settings;
    settings.units = units;
    settings.vehicle.lengths = {type, length1, length2, length3};
    return settings;
}

RoadSettings TractorTrailer1540() { return ForVehicle(StandardTractorTrailer, 15, 40, 0); }

const std::string* Column(const RoadRow& row, const std::string& header)
{
    for (const auto& [name, cell] : row.columns) {
        if (name == header)
            return &cell;
    }
    return nullptr;
}

// The twenty-curve export: a title row, BOM, CRLF, quoted headers with
// units, a Station column of PI stations, three rows with a stinger of
// their own and one with a tractor-trailer of its own.
TEST(Road, TwentyCurveSpreadsheetExportOpens)
{
    const Road road = OpenRoadFile(kTwentyCurves, TractorTrailer1540());
    ASSERT_TRUE(road.Open()) << road.error;
    EXPECT_EQ(road.source, RoadSource::Csv);
    ASSERT_EQ(road.rows.size(), 20u);
    EXPECT_EQ(road.Computed(), 20u);

    struct Expected {
        std::size_t row;
        const char *pi, *pc, *piStation, *pt, *angle, *radius, *effective, *offTracking, *width, *vehicle;
        bool own;
    };
    // By hand: row 1, 40 degrees over 200 ft: R = 200 / (40 x 0.0174533) =
    // 286.479 ft, T = R tan 20 = 104.27 ft, so the PC is 3+00 - 104.27.
    // Row 5 is the second worked curve (90 degrees, 500 ft, stinger 20, 5, 30).
    const Expected expected[] = {
        {1, "PI-1", "1+95.73", "3+00.00", "3+95.73", "40 degrees", "286.5 ft", "42.7 ft", "3.1 ft", "15.1 ft",
         "tractor-trailer", false},
        {5, "PI-5", "22+01.69", "25+20.00", "27+01.69", "90 degrees", "318.3 ft", "35.7 ft", "2.0 ft", "14.0 ft",
         "stinger", true},
        {17, "PI-17", nullptr, nullptr, nullptr, "80 degrees", nullptr, "47.4 ft", nullptr, nullptr,
         "tractor-trailer", true},
    };
    for (const Expected& e : expected) {
        const RoadRow& row = road.rows[e.row - 1];
        SCOPED_TRACE(e.row);
        EXPECT_EQ(row.number, e.row);
        ASSERT_NE(Column(row, "PI"), nullptr);
        EXPECT_EQ(*Column(row, "PI"), e.pi);
        if (e.pc) {
            EXPECT_EQ(row.pcStation, e.pc);
            EXPECT_EQ(row.piStation, e.piStation);
            EXPECT_EQ(row.ptStation, e.pt);
            EXPECT_EQ(row.radius, e.radius);
            EXPECT_EQ(row.offTracking, e.offTracking);
            EXPECT_EQ(row.maxLaneWidth, e.width);
        }
        EXPECT_EQ(row.centralAngle, e.angle);
        EXPECT_EQ(row.effectiveLength, e.effective);
        EXPECT_EQ(row.vehicle, e.vehicle);
        EXPECT_EQ(row.ownVehicle, e.own);
        EXPECT_TRUE(row.error.empty()) << row.error;
        EXPECT_FALSE(row.ownRadius);
    }
    // The notes column keeps the spreadsheet's quoting undone.
    EXPECT_EQ(*Column(road.rows[4], "Notes"), "\"switchback\" at the landing");
}

// Another design vehicle for the road changes the rows that take the
// road's, and leaves the rows with their own vehicle as they were.
TEST(Road, DesignVehicleAppliesWhereTheRowGivesNone)
{
    Road road = OpenRoadFile(kTwentyCurves, TractorTrailer1540());
    ASSERT_TRUE(road.Open()) << road.error;
    const std::string ownBefore = road.rows[4].offTracking;
    const std::string roadsBefore = road.rows[0].offTracking;

    RoadSettings longer = ForVehicle(StandardTractorTrailer, 20, 53, 0);
    longer.vehicle.designVehicle = "Long log truck";
    ComputeRoad(road, longer);
    EXPECT_EQ(road.rows[4].offTracking, ownBefore);
    EXPECT_NE(road.rows[0].offTracking, roadsBefore);
    EXPECT_EQ(road.rows[0].effectiveLength, "56.6 ft");  // sqrt(53^2 + 20^2)
    EXPECT_EQ(road.rows[0].designVehicle, "Long log truck");
    EXPECT_EQ(road.rows[4].designVehicle, "");
    EXPECT_EQ(road.rows[0].vehicleUsed.length2, 53.0);

    // In metric the same road shows metres and stations of 1000 m.
    longer.units = UnitSystem::Metric;
    ComputeRoad(road, longer);
    EXPECT_EQ(road.rows[4].radius, "97.02 m");
    EXPECT_EQ(road.rows[4].pcStation, "0+671.075");
}

// A row its boxes would not take, and a row with no curve: each says so
// and the road goes on.
TEST(Road, CsvRowsInErrorOrWithoutACurve)
{
    const std::string csv =
        "Station;Foresight;Backsight;Curve length\r\n"
        "1+00;90;315;200,5\r\n"
        "2+00;abc;315;200\r\n"
        "3+00;45;225;100\r\n"
        "4+00;90;315;200;extra\r\n";
    const Road road = OpenRoad(csv, "road.csv", TractorTrailer1540());
    ASSERT_TRUE(road.Open()) << road.error;
    ASSERT_EQ(road.rows.size(), 4u);
    EXPECT_EQ(road.rows[0].curveLength, "200.5 ft");
    EXPECT_EQ(road.rows[0].radius, "255.3 ft");
    EXPECT_EQ(road.rows[1].error, "foresight: 'abc': Please enter an integer.");
    EXPECT_EQ(road.rows[1].radius, "");
    EXPECT_FALSE(road.rows[2].computed);
    EXPECT_EQ(road.rows[2].messages, std::vector<std::string>{kNoCurveMessage});
    EXPECT_EQ(road.rows[3].error, "the row has 5 cells, the header 4");
    EXPECT_EQ(road.Computed(), 1u);
}

// The three-curve LandXML road: each curve from its own radius and central
// angle, its row saying so, and the spiral a note at its station.
TEST(Road, ThreeCurveLandXmlOpens)
{
    RoadSettings settings = TractorTrailer1540();
    settings.simulate = true;
    const Road road = OpenRoadFile(kThreeCurves, settings);
    ASSERT_TRUE(road.Open()) << road.error;
    EXPECT_EQ(road.source, RoadSource::LandXml);
    ASSERT_EQ(road.rows.size(), 3u);
    ASSERT_EQ(road.notes.size(), 1u);
    EXPECT_EQ(road.notes[0].text, "The Spiral at 7+50.00 is not handled and is skipped.");
    EXPECT_EQ(road.notes[0].alignment, "Forest Road 12");
    const RoadRow& first = road.rows[0];
    EXPECT_TRUE(first.ownRadius);
    EXPECT_EQ(first.alignment, "Forest Road 12");
    EXPECT_EQ(first.centralAngle, "45.00 degrees");
    EXPECT_EQ(first.radius, "254.6 ft");
    EXPECT_EQ(first.pcStation, "4+00.00");
    EXPECT_EQ(first.piStation, "5+05.48");
    EXPECT_EQ(first.ptStation, "6+00.00");
    EXPECT_EQ(first.offTracking, "3.5 ft");
    EXPECT_EQ(first.turn, "right");
    ASSERT_FALSE(first.messages.empty());
    EXPECT_EQ(first.messages[0], kOwnRadiusNote);
    EXPECT_FALSE(first.simulatedOffTracking.empty());
    EXPECT_EQ(road.rows[2].centralAngle, "60.00 degrees");
    EXPECT_EQ(road.rows[2].messages, std::vector<std::string>{kOwnRadiusNote});
}

// Choosing a row loads the curve page as typing would: a whole-degree
// LandXML curve's azimuths give the page its central angle and radius; a
// decimal one is typed to the nearest degree and the row says so.
TEST(Road, RowBoxesTypeIntoTheCurvePage)
{
    const Road road = OpenRoadFile(kMetricCurves, ForVehicle(StingerLogTruck, 6.1, 1.5, 9.1, UnitSystem::Metric));
    ASSERT_TRUE(road.Open()) << road.error;
    ASSERT_GE(road.rows.size(), 2u);
    const Road us = OpenRoadFile(kThreeCurves, TractorTrailer1540());
    ASSERT_TRUE(us.Open()) << us.error;

    struct Case {
        const Road* road;
        std::size_t row;
        bool note;
    };
    for (const Case& c : {Case{&us, 0, false}, Case{&us, 1, false}, Case{&road, 1, true}}) {
        const RoadRow& row = c.road->rows[c.row];
        const RoadRowBoxes boxes = BoxesOfRow(*c.road, row);
        SheetModel sheet(SheetPage::Curve);
        sheet.Reset(boxes.units);
        sheet.Click("vehicle", boxes.vehicle);
        for (const auto& [field, text] : boxes.texts) {
            if (sheet.Box(*field).readOnly)
                sheet.Give(*field, text);
            else
                sheet.Type(*field, text);
        }
        sheet.Apply();
        SCOPED_TRACE(row.centralAngle);
        EXPECT_EQ(sheet.LastCurveApply()->turnsRight, row.turn == "right");
        EXPECT_EQ(boxes.notes.size(), c.note ? 1u : 0u);
        if (!c.note) {
            EXPECT_EQ(sheet.Box("central_angle").text, row.centralAngle.substr(0, row.centralAngle.find('.')) + " degrees");
            EXPECT_EQ(sheet.Box("radius").text, row.radius);
            EXPECT_EQ(sheet.Box("off_tracking").text, row.offTracking);
        }
        EXPECT_EQ(boxes.piStation, row.piStation);
    }
}

// A file written as a head, a piece many times over and a tail, so that a
// file of a million curves is never held whole, not even by the test.
struct Hostile {
    const char* name;
    std::string head, piece;
    int times;
    std::string tail;
    const char* message;  // the road's one message, after the file's name
};

const char* const kLandXmlHead =
    "<?xml version=\"1.0\"?>\n<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\">\n"
    "<Units><Imperial linearUnit=\"foot\" angularUnit=\"decimal degrees\"/></Units>\n"
    "<Alignments>\n<Alignment name=\"A\" staStart=\"0\"><CoordGeom>\n";
const char* const kLandXmlTail = "</CoordGeom></Alignment>\n</Alignments>\n</LandXML>\n";

std::vector<Hostile> HostileFiles()
{
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE LandXML [\n<!ENTITY lol \"lol\">\n";
    for (int i = 1; i < 10; ++i) {
        laughs += "<!ENTITY lol" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            laughs += "&lol" + std::string(i > 1 ? std::to_string(i - 1) : "") + ";";
        laughs += "\">\n";
    }
    laughs += "]>\n<LandXML>&lol9;</LandXML>\n";
    return {
        {"billion laughs", laughs, "", 0, "",
         ", line 3: it declares an entity (\"lol\"), which a LandXML file never needs."},
        {"external entity",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE LandXML [\n<!ENTITY road SYSTEM \"file:///etc/passwd\">\n]>\n"
         "<LandXML>&road;</LandXML>\n",
         "", 0, "", ", line 3: it declares an entity (\"road\"), which a LandXML file never needs."},
        {"a million curves", kLandXmlHead, "<Curve rot=\"cw\" radius=\"500\" length=\"10\"/>\n", 1000000,
         kLandXmlTail, ", line 100006: more than 100000 curves and spirals."},
        {"100 MB of LandXML", "<LandXML>\n", std::string(1000, ' '), 100 * 1024, "</LandXML>\n",
         ": larger than 64 MB, far more than a file of alignments needs."},
        {"100 MB of CSV", "foresight,backsight,curve-length\n", "90,315,200\n", 10 * 1000 * 1000, "",
         ": larger than 16 MB, far more than a road needs."},
        {"10001 rows", "foresight,backsight,curve-length\n", "90,315,200\n", 10001, "",
         ": more than 10000 curves, more than a road holds."},
        {"10001 LandXML curves", kLandXmlHead, "<Curve rot=\"cw\" radius=\"500\" length=\"10\"/>\n", 10001,
         kLandXmlTail, ": more than 10000 curves, more than a road holds."},
        {"not a road", "Just some words\nof a letter\n", "", 0, "",
         ": no header row: no row names a curve's foresight, backsight or curve length."},
        {"a header without azimuths", "Station,Curve length\n1+00,200\n", "", 0, "",
         ": no column names foresight or backsight, which every curve needs."},
        // A quoted heading may hold line breaks and run on: the message
        // stays one line of a sentence.
        {"a heading of many lines", "\"Foresight, of the\r\ntangent\tahead ", "x", 100000,
         "\",foresight,backsight,curve-length\n90,315,200\n",
         ": the columns 'Foresight, of the  tangent ahead xxxxxxx...' and 'foresight' both name --foresight."},
    };
}

TEST(Road, HostileFilesAreRefusedWithOneMessage)
{
    char folder[] = "/tmp/road_test_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/hostile";
    for (const Hostile& hostile : HostileFiles()) {
        {
            std::ofstream out(path, std::ios::binary);
            out << hostile.head;
            for (int i = 0; i < hostile.times; ++i)
                out << hostile.piece;
            out << hostile.tail;
        }
        const auto start = std::chrono::steady_clock::now();
        const Road road = OpenRoadFile(path, TractorTrailer1540());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(road.error, path + hostile.message) << hostile.name;
        EXPECT_TRUE(road.rows.empty()) << hostile.name;
        EXPECT_LT(seconds, 5.0) << hostile.name;
        std::remove(path.c_str());
    }
    EXPECT_EQ(OpenRoadFile(folder, TractorTrailer1540()).error, std::string(folder) + ": it is a folder, not a file.");
    rmdir(folder);
}

}  // namespace

namespace {

// The report's table: every row with its own columns, the spiral's note
// before the LandXML curves; each computed row a page of its own, its plan
// from its own radius and central angle, coming in as the file says.
TEST(RoadReport, TableAndAPagePerCurve)
{
    const Road csv = OpenRoadFile(kTwentyCurves, TractorTrailer1540());
    const RoadSummary table = RoadSummaryTable(csv);
    ASSERT_EQ(table.rows.size(), 20u);
    EXPECT_EQ(table.headings[1], "PI");
    EXPECT_EQ(table.rows[4][1], "PI-5");
    EXPECT_EQ(table.rows[4].size(), table.headings.size());

    const Road xml = OpenRoadFile(kThreeCurves, TractorTrailer1540());
    const RoadSummary road = RoadSummaryTable(xml);
    ASSERT_EQ(road.rows.size(), 4u);
    EXPECT_EQ(road.rows[0].back(), "The Spiral at 7+50.00 is not handled and is skipped.");
    EXPECT_EQ(road.rows[1][0], "1");
    EXPECT_TRUE(HasReportPage(xml.rows[0]));

    const CurvePlan plan = RoadRowPlan(xml, xml.rows[0]);
    ASSERT_TRUE(plan.drawable) << plan.reason;
    EXPECT_NEAR(plan.tangentLength, 105.4786, 1e-4);
    EXPECT_NEAR(plan.inAzimuth, 0.0, 1e-9);
    EXPECT_NEAR(plan.outAzimuth, 45.0, 1e-9);
    EXPECT_TRUE(plan.hasOffTracking) << plan.offTrackingReason;
    ASSERT_TRUE(plan.stations);
    EXPECT_NEAR(plan.stations->pi, 505.4786, 1e-4);
    const ReportText page = RoadRowReportText(xml, xml.rows[0], plan);
    EXPECT_EQ(page.title, "Trelvik: Horizontal Curve, Forest Road 12, row 1");
    EXPECT_EQ(page.sections[0].inputs[1].text, "45.00 degrees");

    const CurvePlan fromCsv = RoadRowPlan(csv, csv.rows[0]);
    EXPECT_TRUE(fromCsv.drawable) << fromCsv.reason;
    EXPECT_EQ(RoadRowReportText(csv, csv.rows[0], fromCsv).title, "Trelvik: Horizontal Curve, row 1");
}

// A Station column read as the PI station in every row is the PI station:
// the table shows it once, under that name and in the road's units, a row
// in error placed too; one that is also the site in free words, or beside
// a PI station column, is a fact of its own and stays.
TEST(RoadReport, AStationColumnThatIsThePiStationIsShownOnce)
{
    const std::string stations = "Notes,Station,Foresight,Backsight,Curve length\n"
                                 "tight,1+00,90,315,200\n,2+00,abc,315,200\n,,120,275,180\n";
    const std::string words = "Notes,Station,Foresight,Backsight,Curve length\n"
                              ",near the bridge,90,315,200\n,2+00,120,275,180\n";
    const std::string beside = "Station,pi_station,Foresight,Backsight,Curve length\n1+00,5+00,90,315,200\n";
    Road metric = OpenRoad(stations, "stations.csv", TractorTrailer1540());
    ComputeRoad(metric, ForVehicle(StandardTractorTrailer, 15, 40, 0, UnitSystem::Metric));
    struct Case {
        const char* name;
        Road road;
        bool stationShown;
        std::vector<std::string> piStations;
    };
    const Case cases[] = {
        {"PI stations", OpenRoad(stations, "stations.csv", TractorTrailer1540()), false,
         {"1+00.00", "2+00.00", ""}},
        {"PI stations, switched to metric", metric, false, {"0+030.480", "0+060.960", ""}},
        {"a site in words", OpenRoad(words, "words.csv", TractorTrailer1540()), true, {"", "2+00.00"}},
        {"beside a PI station column", OpenRoad(beside, "beside.csv", TractorTrailer1540()), true, {"5+00.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.road.Open()) << c.road.error;
        const RoadSummary table = RoadSummaryTable(c.road);
        const auto heading = [&table](const char* name) {
            return std::find(table.headings.begin(), table.headings.end(), name) - table.headings.begin();
        };
        EXPECT_EQ(heading("Station") < static_cast<long>(table.headings.size()), c.stationShown);
        EXPECT_EQ(heading("Station") < heading("PI station"), c.stationShown);
        ASSERT_EQ(table.rows.size(), c.piStations.size());
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            ASSERT_EQ(table.rows[i].size(), table.headings.size());
            EXPECT_EQ(table.rows[i][heading("PI station")], c.piStations[i]) << "row " << i + 1;
        }
    }
    // The file's other columns stay, in its order.
    const RoadSummary table = RoadSummaryTable(cases[0].road);
    EXPECT_EQ(table.headings[1], "Notes");
    EXPECT_EQ(table.rows[0][1], "tight");
    EXPECT_EQ(table.rows[1].back(), "foresight: 'abc': Please enter an integer.");
}

}  // namespace

namespace {

// Every text of every row, to compare a road with itself reopened.
std::vector<std::string> Texts(const Road& road)
{
    std::vector<std::string> texts;
    for (const RoadRow& r : road.rows) {
        for (const std::string* t : {&r.pcStation, &r.piStation, &r.ptStation, &r.centralAngle, &r.radius,
                                     &r.curveLength, &r.effectiveLength, &r.offTracking, &r.maxLaneWidth, &r.vehicle,
                                     &r.designVehicle, &r.error, &r.turn})
            texts.push_back(*t);
        texts.insert(texts.end(), r.messages.begin(), r.messages.end());
        for (const auto& [header, cell] : r.columns)
            texts.push_back(header + "=" + cell);
    }
    return texts;
}

// The road is part of the design file: written, read back to the same
// state, and computed again from it alone to the same rows; a design file
// without a road reads as before.
TEST(RoadDesign, SavedAndReopenedGivesTheSameRows)
{
    const std::string malformed = "foresight,backsight,curve-length\n90,315,200\n90,315,200,7\n";
    for (const Road& road : {OpenRoadFile(kTwentyCurves, TractorTrailer1540()),
                             OpenRoadFile(kThreeCurves, ForVehicle(StingerLogTruck, 20, 5, 30)),
                             OpenRoad(malformed, "short.csv", TractorTrailer1540()),
                             OpenRoadFile(kTwentyCurves, ForVehicle(StandardTractorTrailer, 15, 40, 0,
                                                                    UnitSystem::Metric))}) {
        ASSERT_TRUE(road.Open()) << road.error;
        SCOPED_TRACE(road.name);
        DesignState state = FreshDesign();
        state.units = road.settings.units;
        state.road = DesignRoadOf(road, 2);
        const std::string file = WriteDesignFile(state);
        const DesignFileRead read = ReadDesignFile(file, "road.trelvik");
        ASSERT_TRUE(read.Read()) << read.error;
        EXPECT_TRUE(*read.state == state);
        EXPECT_EQ(WriteDesignFile(*read.state), file);
        ASSERT_TRUE(read.state->road);
        EXPECT_EQ(read.state->road->chosenRow, std::optional<std::size_t>(2));
        const Road again = RoadOfDesign(*read.state->road, read.state->units);
        EXPECT_EQ(Texts(again), Texts(road));
        EXPECT_EQ(RoadSummaryTable(again).rows.size(), RoadSummaryTable(road).rows.size());
    }
    const DesignFileRead plain = ReadDesignFile(WriteDesignFile(FreshDesign()), "plain.trelvik");
    ASSERT_TRUE(plain.Read()) << plain.error;
    EXPECT_FALSE(plain.state->road);
}

// Two alignments, the second with a spiral: its note comes between the
// first alignment's curve and its own.
const char* const kTwoAlignments =
    "<?xml version=\"1.0\"?>\n<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\">\n"
    "<Units><Imperial linearUnit=\"foot\" angularUnit=\"decimal degrees\"/></Units>\n<Alignments>\n"
    "<Alignment name=\"Spur A\" staStart=\"0\" length=\"450\"><CoordGeom>\n"
    "<Line length=\"200\" staStart=\"0\"><Start>1000 500</Start><End>1200 500</End></Line>\n"
    "<Curve rot=\"cw\" radius=\"254.6478\" length=\"200\" staStart=\"200\"><Start>1200 500</Start>"
    "<Center>1200 754.6478</Center><End>1380.0632 574.5846</End></Curve>\n"
    "<Line length=\"50\"/>\n</CoordGeom></Alignment>\n"
    "<Alignment name=\"Spur B\" staStart=\"1000\"><CoordGeom>\n"
    "<Line length=\"100\" staStart=\"1000\"><Start>2000 900</Start><End>2100 900</End></Line>\n"
    "<Spiral length=\"60\" radiusStart=\"INF\" radiusEnd=\"300\" rot=\"ccw\" staStart=\"1100\">"
    "<Start>2100 900</Start><End>2159.9 898</End></Spiral>\n"
    "<Curve rot=\"ccw\" radius=\"318.3099\" length=\"250\" staStart=\"1160\"/>\n"
    "</CoordGeom></Alignment>\n</Alignments>\n</LandXML>\n";

// A road's every record: the DXF of its plan, the report's table, and each
// row's plan (as DXF), report page and boxes.
std::vector<std::string> Records(const Road& road)
{
    std::vector<std::string> records = {SceneDxf(BuildRoadPlanScene(road))};
    const RoadSummary summary = RoadSummaryTable(road);
    records.push_back(summary.title);
    records.insert(records.end(), summary.headings.begin(), summary.headings.end());
    for (const auto& cells : summary.rows)
        records.insert(records.end(), cells.begin(), cells.end());
    for (const RoadRow& row : road.rows) {
        const CurvePlan plan = RoadRowPlan(road, row);
        records.push_back(SceneDxf(BuildCurvePlanScene(plan, 720, 468)));
        const ReportText page = RoadRowReportText(road, row, plan);
        records.insert(records.end(), {page.title, page.units});
        for (const ReportText::Section& section : page.sections) {
            for (const auto* rows : {&section.inputs, &section.results})
                for (const ReportText::Row& r : *rows)
                    records.push_back(r.label + ": " + r.text);
        }
        records.insert(records.end(), page.messages.begin(), page.messages.end());
        records.insert(records.end(), page.method.begin(), page.method.end());
        const RoadRowBoxes boxes = BoxesOfRow(road, row);
        for (const auto& [field, text] : boxes.texts)
            records.push_back(std::string(field->key) + "=" + text);
        records.push_back("pi station=" + boxes.piStation);
        records.insert(records.end(), boxes.notes.begin(), boxes.notes.end());
        records.push_back(row.simulatedOffTracking);
    }
    return records;
}

// Saved in a design file and opened again, a road gives the same records
// as before saving, to the byte: the plan of a LandXML road in its file's
// grid, the notes under their alignments, every kind of CSV row.
TEST(RoadDesign, ReopenedGivesTheSameDrawingsAndReport)
{
    RoadSettings stinger = ForVehicle(StingerLogTruck, 20, 5, 30);
    stinger.simulate = true;
    RoadSettings metric = ForVehicle(StandardTractorTrailer, 15, 40, 0, UnitSystem::Metric);
    metric.simulate = true;
    const std::string kinds =
        "Station,Curve length,Foresight,Backsight,Vehicle,Length 1,Length 2,Length 3,design-vehicle,units\n"
        "1+00,200,90,315,,,,,,\n"
        "near the bridge,180,120,275,stinger,20,5,30,,\n"
        "5+00,abc,xyz,315,,,,,,\n"
        "7+00,150,165,0,,,,,WB-67,us\n"
        "9+00,100,45,225,,,,,,\n"
        "11+00,200,90,315,,,,,,metric\n"
        "13+00,200,90,315,,,,,,,extra\n";
    const std::string piColumn = "PI station,Station,Foresight,Backsight,Curve Length\n"
                                 "10+00,KP 3,90,315,200\n,,120,275,180\n";
    struct Case {
        const char* name;
        Road road;
    };
    const Case cases[] = {
        {"three LandXML curves, a stinger", OpenRoadFile(kThreeCurves, stinger)},
        {"metric LandXML", OpenRoadFile(kMetricCurves, metric)},
        {"two alignments", OpenRoad(kTwoAlignments, "spurs.xml", TractorTrailer1540())},
        {"twenty CSV curves, simulated", OpenRoadFile(kTwentyCurves, stinger)},
        {"twenty CSV curves in metric", OpenRoadFile(kTwentyCurves, metric)},
        {"every kind of CSV row", OpenRoad(kinds, "kinds.csv", TractorTrailer1540())},
        {"every kind of CSV row in metric", OpenRoad(kinds, "kinds.csv", metric)},
        {"a PI station column beside a Station", OpenRoad(piColumn, "pi.csv", TractorTrailer1540())},
        {"decimal commas", OpenRoad("Station;Foresight;Backsight;Curve length\r\n1+00;90;315;200,5\r\n"
                                    "2+00;abc;315;200,x\r\n",
                                    "commas.csv", TractorTrailer1540())},
        {"LandXML without points",
         OpenRoad(std::string(kLandXmlHead) + "<Line length=\"100\"/>" +
                      "<Curve rot=\"ccw\" radius=\"500\" length=\"150\"/>" + kLandXmlTail,
                  "bare.xml", TractorTrailer1540())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.road.Open()) << c.road.error;
        DesignState state = FreshDesign();
        state.units = c.road.settings.units;
        state.road = DesignRoadOf(c.road);
        const DesignFileRead read = ReadDesignFile(WriteDesignFile(state), "road.trelvik");
        ASSERT_TRUE(read.Read()) << read.error;
        const Road again = RoadOfDesign(*read.state->road, read.state->units, c.road.settings.simulate);
        const std::vector<std::string> before = Records(c.road), after = Records(again);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(after[i], before[i]) << "record " << i;
        ASSERT_EQ(again.notes.size(), c.road.notes.size());
        for (std::size_t i = 0; i < again.notes.size(); ++i)
            EXPECT_EQ(again.notes[i].alignment, c.road.notes[i].alignment);
    }
}

// A row that names the unit system its road was opened in is computed in
// either system; switching there and back gives the same rows.
TEST(RoadDesign, SwitchingUnitsChangesNoRow)
{
    const std::string csv = "Foresight,Backsight,Curve length,units\n90,315,200,us\n90,315,200,metric\n";
    Road road = OpenRoad(csv, "units.csv", TractorTrailer1540());
    ASSERT_TRUE(road.Open()) << road.error;
    const std::vector<std::string> before = Texts(road);
    EXPECT_EQ(road.rows[0].error, "");
    EXPECT_EQ(road.rows[1].error, "units: 'metric' is not the road's unit system: the road is in us");
    ComputeRoad(road, ForVehicle(StandardTractorTrailer, 15, 40, 0, UnitSystem::Metric));
    EXPECT_EQ(road.rows[0].error, "");
    EXPECT_EQ(road.rows[0].radius, "77.62 m");
    EXPECT_EQ(road.rows[1].error, "units: 'metric' is not the road's unit system: the road is in us");
    ComputeRoad(road, TractorTrailer1540());
    EXPECT_EQ(Texts(road), before);
}

TEST(RoadDesign, ARoadThatIsNotOneIsRefusedWithOneMessage)
{
    DesignState state = FreshDesign();
    state.road = DesignRoadOf(OpenRoadFile(kThreeCurves, TractorTrailer1540()), 1);
    const std::string good = WriteDesignFile(state);
    struct Case {
        const char *from, *to, *message;
    };
    const Case cases[] = {
        {"\"kind\": \"landxml\"", "\"kind\": \"dxf\"", "f.trelvik: road.kind is \"dxf\", not \"csv\" or \"landxml\"."},
        {"\"chosen_row\": 1", "\"chosen_row\": 4", "f.trelvik: road.chosen_row is 4, no row of the road's 3."},
        {"\"turn\": \"right\"", "\"turn\": \"up\"", "f.trelvik: road.rows[0].turn is \"up\", not \"right\" or \"left\"."},
        {"\"radius\": 254.6478", "\"radius\": \"wide\"",
         "f.trelvik: road.rows[0].radius must be a number (or \"inf\", \"-inf\", \"nan\"), not \"wide\"."},
        // The alignments the road is drawn on must be its rows' and notes'.
        {"\"kind\": \"other\"", "\"kind\": \"clothoid\"",
         "f.trelvik: road.alignments[0].elements[3].kind is \"clothoid\", not \"line\", \"curve\" or \"other\"."},
        {"\"curves\": 3", "\"curves\": 4", "f.trelvik: road.alignments hold 4 curves, and the road has 3 rows."},
        {"\"notes\": 1", "\"notes\": 0", "f.trelvik: road.alignments hold 0 notes, and the road has 1 note."},
        {"\"curve\": 2", "\"curve\": 7",
         "f.trelvik: road.alignments[0].elements[6].curve must be the number of one of its alignment's 3 curves, "
         "from 0."},
        {"\"easting\": 2000", "\"easting\": \"inf\"",
         "f.trelvik: road.alignments[0].elements[0].start must be a point of the grid, not 5000, inf."},
        {"\"length\": 300", "\"length\": -300",
         "f.trelvik: road.alignments[0].elements[0] must have a finite station and a length of 0 or more."},
        {"\"northing\": 5000", "\"north\": 5000",
         "f.trelvik: road.alignments[0].elements[0].start holds \"north\", which a design file of version 1 does "
         "not have."},
    };
    for (const Case& c : cases) {
        std::string bad = good;
        const std::size_t at = bad.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        bad.replace(at, std::strlen(c.from), c.to);
        const DesignFileRead read = ReadDesignFile(bad, "f.trelvik");
        EXPECT_FALSE(read.Read()) << c.to;
        EXPECT_EQ(read.error, c.message);
    }
    DesignState cells = FreshDesign();
    cells.road = DesignRoadOf(OpenRoadFile(kTwentyCurves, TractorTrailer1540()));
    std::string bad = WriteDesignFile(cells);
    bad.replace(bad.find("\"foresight\": \"95\""), std::strlen("\"foresight\": \"95\""), "\"wheelbase\": \"95\"");
    EXPECT_EQ(ReadDesignFile(bad, "f.trelvik").error,
              "f.trelvik: road.rows[0].cells holds \"wheelbase\", which is no option of a curve.");
    // A CSV road has no alignments; a file of a LandXML road without them
    // (an earlier version's) opens with its rows alone.
    std::string drawn = WriteDesignFile(cells);
    drawn.replace(drawn.find("\"rows\": ["), std::strlen("\"rows\": ["), "\"alignments\": [{}], \"rows\": [");
    EXPECT_EQ(ReadDesignFile(drawn, "f.trelvik").error,
              "f.trelvik: road.alignments are a LandXML road's, and this road is read from CSV.");
    std::string earlier = good;
    const std::size_t from = earlier.find(",\n    \"alignments\"");
    ASSERT_NE(from, std::string::npos);
    earlier.erase(from, earlier.find("\n    ]", from) + 6 - from);
    const DesignFileRead read = ReadDesignFile(earlier, "f.trelvik");
    ASSERT_TRUE(read.Read()) << read.error;
    EXPECT_TRUE(read.state->road->alignments.empty());
    EXPECT_EQ(RoadOfDesign(*read.state->road, UnitSystem::UsCustomary).rows.size(), 3u);
}

}  // namespace
