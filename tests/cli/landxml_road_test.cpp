// trelvik-calc curve --landxml: a road's curves from a LandXML file, each
// computed from its own radius and central angle; hostile files refused.
#include "calc_runner.h"
#include "core/csv/csv_table.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace {

const std::string kUsRoad = TRELVIK_LANDXML_EXAMPLES "/forest_road_us.xml";
const std::string kMetricRoad = TRELVIK_LANDXML_EXAMPLES "/forest_road_metric.xml";

// Each row of a CSV as its cells by the header's names.
std::vector<std::map<std::string, std::string>> CsvRows(const std::string& text)
{
    CsvReader reader(',');
    reader.Feed(text.data(), text.size());
    reader.Finish();
    std::vector<std::string> header, row;
    reader.TakeRow(header);
    std::vector<std::map<std::string, std::string>> rows;
    while (reader.TakeRow(row)) {
        EXPECT_EQ(row.size(), header.size());
        std::map<std::string, std::string> named;
        for (std::size_t i = 0; i < row.size() && i < header.size(); ++i)
            named[header[i]] = row[i];
        rows.push_back(named);
    }
    return rows;
}

std::vector<QJsonObject> JsonLines(const std::string& text)
{
    std::vector<QJsonObject> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line;
        lines.push_back(document.object());
    }
    return lines;
}

std::string Text(const QJsonObject& object, const char* key) { return object.value(key).toString().toStdString(); }

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// The US road: a 45-degree curve of R 254.6478 ft at 4+00, a spiral at
// 7+50, a 90-degree curve, a 60-degree curve.
TEST(LandXmlRoad, EveryCurveARowWithItsStationsAndTheSpiralSkippedByStation)
{
    const CalcRun run = RunCalc({"curve", "--landxml", kUsRoad, "--length1", "20", "--length2", "35"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto rows = CsvRows(run.out);
    ASSERT_EQ(rows.size(), 4u) << run.out;
    EXPECT_EQ(rows[0].at("messages"), "The Spiral at 7+50.00 is not handled and is skipped.");
    EXPECT_EQ(rows[0].at("radius"), "");
    // PC as the file gives it, PI = PC + T with T = 105.4786 ft, PT = PC + L.
    EXPECT_EQ(rows[1].at("pc_station"), "4+00.00");
    EXPECT_EQ(rows[1].at("pi_station"), "5+05.48");
    EXPECT_EQ(rows[1].at("pt_station"), "6+00.00");
    EXPECT_EQ(rows[1].at("central_angle"), "45.00 degrees");
    EXPECT_EQ(rows[1].at("turns"), "right");
    EXPECT_EQ(rows[2].at("central_angle"), "90.00 degrees");
    EXPECT_EQ(rows[2].at("turns"), "left");
    EXPECT_EQ(rows[3].at("pc_station"), "15+10.00");
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].at("alignment"), "Forest Road 12");
        EXPECT_EQ(rows[i].at("vehicle"), "tractor-trailer");
        EXPECT_EQ(rows[i].at("messages"),
                  "Computed from the curve's own radius and central angle, in decimal degrees.");
        EXPECT_NE(rows[i].at("simulated_off_tracking"), "") << i;
    }
    // The sharper the curve, the wider the lane.
    EXPECT_NE(rows[3].at("max_lane_width"), rows[1].at("max_lane_width"));
}

// A whole-degree curve of the file computes as the curve page computes the
// same curve from its azimuths: the first worked curve, 45 degrees and 200 ft.
TEST(LandXmlRoad, AWholeDegreeCurveGivesWhatTheCurvePageGives)
{
    for (const std::vector<std::string>& vehicle :
         {std::vector<std::string>{"--length1", "20", "--length2", "35"},
          std::vector<std::string>{"--vehicle", "stinger", "--length1", "22", "--length2", "4", "--length3", "30"},
          std::vector<std::string>{"--design-vehicle", "WB-62"}}) {
        std::vector<std::string> road = {"curve", "--landxml", kUsRoad, "--json"};
        std::vector<std::string> page = {"curve", "--foresight", "90", "--backsight", "315", "--curve-length", "200",
                                         "--json"};
        road.insert(road.end(), vehicle.begin(), vehicle.end());
        page.insert(page.end(), vehicle.begin(), vehicle.end());
        const CalcRun roadRun = RunCalc(road), pageRun = RunCalc(page);
        ASSERT_EQ(roadRun.status, 0) << roadRun.err;
        ASSERT_EQ(pageRun.status, 0) << pageRun.err;
        const std::vector<QJsonObject> lines = JsonLines(roadRun.out);
        ASSERT_EQ(lines.size(), 4u);
        const QJsonObject curve = lines[1];
        const QJsonObject shown = QJsonDocument::fromJson(QByteArray::fromStdString(pageRun.out)).object();
        for (const char* key : {"radius", "effective_length", "off_tracking", "max_lane_width"})
            EXPECT_EQ(Text(curve, key), shown.value(key).toString().toStdString()) << key << " " << vehicle[1];
        for (const char* key : {"simulated_off_tracking", "steady_state_off_tracking", "swept_width"})
            EXPECT_EQ(Text(curve, key), Text(shown, key)) << key << " " << vehicle[1];
        // Its own radius, not one rounded from its box.
        EXPECT_NEAR(curve.value("values").toObject().value("radius").toDouble(), 254.6478, 1e-4);
        EXPECT_NEAR(curve.value("values").toObject().value("pi_station").toDouble(), 505.4786, 1e-4);
    }
}

TEST(LandXmlRoad, MetricFileInMetresOneAlignmentByName)
{
    const CalcRun all = RunCalc({"curve", "--landxml", kMetricRoad, "--design-vehicle", "WB-62", "--units",
                                 "metric", "--json"});
    ASSERT_EQ(all.status, 0) << all.err;
    const std::vector<QJsonObject> lines = JsonLines(all.out);
    ASSERT_GE(lines.size(), 3u);
    const QJsonObject& curve = lines[1];
    EXPECT_EQ(Text(curve, "alignment"), "Spur 3");
    EXPECT_EQ(Text(curve, "pc_station"), "1+040.000");
    EXPECT_EQ(Text(curve, "radius"), "50.00 m");
    EXPECT_EQ(Text(curve, "design_vehicle"), "WB-62");
    EXPECT_EQ(Text(curve, "unit_system"), "metric");

    const CalcRun one = RunCalc({"curve", "--landxml", kMetricRoad, "--alignment", "Landing", "--units", "metric",
                                 "--json", "--no-simulation"});
    ASSERT_EQ(one.status, 0) << one.err;
    for (const QJsonObject& line : JsonLines(one.out)) {
        EXPECT_EQ(Text(line, "alignment"), "Landing");
        EXPECT_FALSE(line.contains("simulated_off_tracking"));
    }
}

TEST(LandXmlRoad, OutputFileIsWhatStandardOutputGets)
{
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("road.csv")).toStdString();
    const CalcRun toFile = RunCalc({"curve", "--landxml", kUsRoad, "--length1", "20", "--output", path});
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    std::ifstream in(path);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, RunCalc({"curve", "--landxml", kUsRoad, "--length1", "20"}).out);
}

// The report holds every row the output has, the spiral's too, and names
// the vehicle the curves were computed for.
TEST(LandXmlRoad, OnePdfOfTheWholeRoad)
{
    QTemporaryDir folder;
    const std::string pdf = folder.filePath(QStringLiteral("road.pdf")).toStdString();
    const CalcRun run = RunCalc({"curve", "--landxml", kUsRoad, "--design-vehicle", "WB-62", "--pdf", pdf, "--output",
                                 folder.filePath(QStringLiteral("road.csv")).toStdString()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string txt = folder.filePath(QStringLiteral("road.txt")).toStdString();
    ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + txt + "'").c_str()), 0);
    std::ifstream in(txt);
    const std::string words((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* expected : {"WB-62", "19.5 ft", "7+50.00", "4+00.00", "5+05.48", "15+10.00", "45.00", "90.00",
                                 "60.00", "254.6 ft", "318.3 ft", "21.3 ft", "9.4 ft"})
        EXPECT_NE(words.find(expected), std::string::npos) << expected << "\n" << words;
}

// The whole road in one DXF, read back by a CAD library: in the file's own
// grid and unit, each curve's centre where the file puts it, its lane 6 ft
// outside the centre line and widened inside it to the row's lane width.
TEST(LandXmlRoad, OneDxfOfTheWholeRoadInItsOwnCoordinates)
{
    QTemporaryDir dir;
    const std::string us = dir.filePath("us.dxf").toStdString(), metric = dir.filePath("metric.dxf").toStdString();
    const CalcRun run = RunCalc({"curve", "--landxml", kUsRoad, "--length1", "15", "--length2", "40", "--dxf", us});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(RunCalc({"curve", "--landxml", kMetricRoad, "--units", "metric", "--length1", "4.5", "--length2", "12",
                       "--dxf", metric})
                  .status,
              0);
    const char* script = R"(
import sys, ezdxf
for path in sys.argv[1:]:
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    arcs = sorted((round(a.dxf.center.y, 2), round(a.dxf.center.x, 2), round(a.dxf.radius, 2))
                  for a in msp.query('ARC[layer=="ALIGNMENT"]'))
    lanes = len(msp.query('*[layer=="LANE"]'))
    texts = [t.dxf.text for t in msp.query('TEXT')]
    print(doc.header.get('$INSUNITS'), len(doc.audit().errors), arcs, lanes > 0,
          any('lane 15.5 ft' in t for t in texts), any(t == 'PC 4+00.00' for t in texts),
          any('Spiral, not handled' in t for t in texts))
)";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(script), QString::fromStdString(us), QString::fromStdString(metric)});
    ASSERT_TRUE(python.waitForFinished(20000));
    const std::string out = QString::fromUtf8(python.readAllStandardOutput()).simplified().toStdString();
    // The US file's centres as it gives them (each from its Center; the
    // radius as given). The metric file's first curve from its points, in
    // metres; its second, which gives none, runs on from the line before:
    // 71.46 m east of the first's PT, its centre 60 m to the right.
    EXPECT_EQ(out, "2 0 [(5300.0, 2254.65, 254.65), (5853.5, 2000.1, 318.31), (6152.5, 2433.2, 95.49)] True True True "
                   "True 6 0 [(890.0, 571.46, 60.0), (1000.0, 500.0, 50.0)] True False False False")
        << python.readAllStandardError().toStdString();

    std::ifstream in(us);
    std::string code, first;
    std::getline(in, code);
    std::getline(in, first);
    EXPECT_EQ(first, "Trelvik drawing in feet; 0,0 is the origin of the file's grid (y northing, x easting)");
}

TEST(LandXmlRoad, BadUsageIsStatusTwo)
{
    const std::vector<std::vector<std::string>> cases = {
        {"dip", "--landxml", kUsRoad},
        {"curve", "--landxml", kUsRoad, "--csv", "-"},
        {"curve", "--landxml", kUsRoad, "--paper", "a4"},
        {"curve", "--landxml", kUsRoad, "--project", "P"},
        {"curve", "--alignment", "Forest Road 12"},
        {"curve", "--landxml", kUsRoad, "--design-vehicle", "no such"},
    };
    for (const auto& arguments : cases) {
        const CalcRun run = RunCalc(arguments);
        EXPECT_EQ(run.status, 2) << arguments[3];
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Lines(run.err), 1) << run.err;
    }
}

// A file that is refused: one line on stderr naming it, nothing on
// standard output, status 1, soon.
void ExpectRefused(const std::vector<std::string>& arguments, const std::string& named)
{
    const auto start = std::chrono::steady_clock::now();
    const CalcRun run = RunCalc(arguments);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    EXPECT_EQ(run.err.rfind("trelvik-calc: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(named), std::string::npos) << run.err;
    EXPECT_LT(seconds, 30.0);
}

TEST(LandXmlRoad, HostileFilesAreRefusedWithOneLine)
{
    QTemporaryDir folder;
    const auto write = [&folder](const char* name, const std::string& bytes) {
        const std::string path = folder.filePath(QString::fromLatin1(name)).toStdString();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
    const std::string head = "<?xml version=\"1.0\"?>\n";
    std::string laughs = head + "<!DOCTYPE LandXML [<!ENTITY a \"lol\">";
    for (char c = 'b'; c <= 'k'; ++c)
        laughs += std::string("<!ENTITY ") + c + " \"" + std::string(10, '&') + "\">";
    // Ten references of the entity before, each: &a;&a;...
    for (char c = 'b'; c <= 'k'; ++c) {
        std::string tens;
        for (int i = 0; i < 10; ++i)
            tens += std::string("&") + static_cast<char>(c - 1) + ";";
        const std::string wrong = std::string("<!ENTITY ") + c + " \"" + std::string(10, '&') + "\">";
        laughs.replace(laughs.find(wrong), wrong.size(), std::string("<!ENTITY ") + c + " \"" + tens + "\">");
    }
    laughs += "]>\n<LandXML><Alignments><Alignment name=\"&k;\"/></Alignments></LandXML>\n";

    const std::string external =
        head + "<!DOCTYPE LandXML [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
               "<LandXML><Alignments><Alignment name=\"&x;\"/></Alignments></LandXML>\n";
    std::string many = head + "<LandXML><Alignments><Alignment name=\"A\"><CoordGeom>";
    const std::string curve = "<Curve rot=\"cw\" radius=\"100\" delta=\"1\"/>";
    many.reserve(many.size() + curve.size() * 1000000 + 100);
    for (int i = 0; i < 1000000; ++i)
        many += curve;
    many += "</CoordGeom></Alignment></Alignments></LandXML>\n";

    std::string deep = head + "<LandXML>";
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";

    const std::string truncated = head + "<LandXML><Alignments><Alignment name=\"A\"><CoordGeom><Curve rot=\"cw\" ra";

    for (const auto& [name, bytes] :
         std::vector<std::pair<const char*, std::string>>{{"laughs.xml", laughs},
                                                          {"external.xml", external},
                                                          {"million.xml", many},
                                                          {"deep.xml", deep},
                                                          {"truncated.xml", truncated},
                                                          {"not.xml", "station,radius\n1+00,200\n"}}) {
        SCOPED_TRACE(name);
        ExpectRefused({"curve", "--landxml", write(name, bytes)}, name);
    }
    ExpectRefused({"curve", "--landxml", folder.filePath(QStringLiteral("absent.xml")).toStdString()}, "absent.xml");
    ExpectRefused({"curve", "--landxml", kUsRoad, "--alignment", "No Such Road"}, "No Such Road");
}

}  // namespace
