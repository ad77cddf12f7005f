// A curve's PI station in trelvik-calc: --pi-station, its --json keys, the
// CSV's pi_station and Station columns, and the stations on the plan's files.
#include "calc_runner.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

QJsonObject Json(const CalcRun& run)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
}

const std::vector<std::string> kFirstCurve = {"curve",    "--foresight", "90", "--backsight", "315",
                                              "--curve-length", "200", "--length1", "15", "--length2", "40"};
const std::vector<std::string> kFirstCurveMetric = {"curve",          "--units",   "metric", "--foresight", "90",
                                                    "--backsight",    "315",       "--curve-length", "60.96",
                                                    "--length1",      "4.57",      "--length2",      "12.19"};

std::vector<std::string> With(std::vector<std::string> arguments, const std::vector<std::string>& more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

}  // namespace

// By hand: R = 200 / (45 x 0.0174533) = 254.6479 ft, T = R tan(22.5 deg) =
// 105.4786 ft, so PI 10+00 gives PC 8+94.52 and PT = PC + 200 = 10+94.52. In
// metric R = 77.6167 m, T = 32.1497 m: PI 1+234.567 gives PC 1+202.417 and
// PT 1+263.377.
TEST(PiStation, GivesThePcAndPtFromTheUnroundedTangent)
{
    struct Case {
        std::vector<std::string> curve;
        const char* pi;
        const char* piText, *pc, *pt;
        double pcValue;
        const char* unit;
    } cases[] = {
        {kFirstCurve, "10+00", "10+00.00", "8+94.52", "10+94.52", 894.5214, "ft"},
        {kFirstCurve, "1000", "10+00.00", "8+94.52", "10+94.52", 894.5214, "ft"},
        {kFirstCurveMetric, "1+234.567", "1+234.567", "1+202.417", "1+263.377", 1202.4173, "m"},
    };
    for (const Case& c : cases) {
        const CalcRun run = RunCalc(With(c.curve, {"--pi-station", c.pi, "--json"}));
        ASSERT_EQ(run.status, 0) << run.err;
        const QJsonObject json = Json(run);
        EXPECT_EQ(json["pc_station"].toString().toStdString(), c.pc) << c.pi;
        EXPECT_EQ(json["pt_station"].toString().toStdString(), c.pt) << c.pi;
        EXPECT_NEAR(json["values"].toObject()["pc_station"].toDouble(), c.pcValue, 5e-4) << c.pi;
        EXPECT_EQ(json["units"].toObject()["pt_station"].toString().toStdString(), c.unit);
        const QJsonObject pi = json["inputs"].toObject()["pi_station"].toObject();
        EXPECT_EQ(pi["station"].toString().toStdString(), c.piText);
        EXPECT_EQ(pi["unit"].toString().toStdString(), c.unit);

        const CalcRun plain = RunCalc(With(c.curve, {"--pi-station", c.pi}));
        EXPECT_NE(plain.out.find(std::string("PC station: ") + c.pc + "\nPT station: " + c.pt + "\n"),
                  std::string::npos)
            << plain.out;
    }
    // Without a PI station the run says nothing of stations.
    const CalcRun none = RunCalc(With(kFirstCurve, {"--json"}));
    EXPECT_FALSE(Json(none).contains("pc_station"));
    EXPECT_EQ(none.out.find("station"), std::string::npos);
}

TEST(PiStation, RefusesWhatDoesNotReadInTheBoxsWords)
{
    struct Case {
        std::vector<std::string> curve;
        const char* pi;
        const char* line;
    } cases[] = {
        {kFirstCurve, "12+345", "trelvik-calc: --pi-station: '12+345': Please enter a station, such as 12+34.56.\n"},
        {kFirstCurve, "STA 10", "trelvik-calc: --pi-station: 'STA 10': Please enter a station, such as 12+34.56.\n"},
        {kFirstCurveMetric, "12+34.56",
         "trelvik-calc: --pi-station: '12+34.56': Please enter a station, such as 1+234.567.\n"},
    };
    for (const Case& c : cases) {
        const CalcRun run = RunCalc(With(c.curve, {"--pi-station", c.pi}));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.line);
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

// A curve with no PC and PT to draw has no stations, whatever its PI.
TEST(PiStation, ACurveThatIsNotDrawnHasNoStations)
{
    const CalcRun run = RunCalc({"curve", "--foresight", "45", "--backsight", "225", "--curve-length", "100",
                                 "--pi-station", "10+00", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const QJsonObject json = Json(run);
    EXPECT_FALSE(json.contains("pc_station"));
    EXPECT_TRUE(json["inputs"].toObject().contains("pi_station"));
}

// A pi_station column must read; a Station column is read as the PI station
// when it reads as one and otherwise stays only the site of the report.
TEST(PiStation, CsvColumnsGiveThePcAndPt)
{
    const std::string road = "Station,Foresight,Backsight,Curve Length,Length 1,Length 2\n"
                             "10+00,90,315,200,15,40\n"
                             "near the creek,90,315,200,15,40\n";
    const CalcRun run = RunCalc({"curve", "--csv", "-"}, road);
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string header, first, second;
    std::getline(lines, header);
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_NE(header.find(",pc_station,pt_station,"), std::string::npos) << header;
    EXPECT_NE(first.find(",8+94.52,10+94.52,"), std::string::npos) << first;
    EXPECT_NE(second.find("15.5 ft,,,"), std::string::npos) << second;

    const std::string strict = "pi_station,foresight,backsight,curve-length\n"
                               "1+234.567,90,315,60.96\n"
                               "near the creek,90,315,60.96\n";
    const CalcRun metric = RunCalc({"curve", "--units", "metric", "--csv", "-"}, strict);
    EXPECT_NE(metric.out.find(",1+202.417,1+263.377,"), std::string::npos) << metric.out;
    EXPECT_NE(metric.out.find("pi-station: 'near the creek': Please enter a station, such as 1+234.567."),
              std::string::npos)
        << metric.out;
}

// JSON Lines carry the PC and PT stations of a row with a PI station, as
// its CSV columns do: texts, numbers in values and their unit; a row whose
// station does not read has them empty.
TEST(PiStation, JsonLinesRowsGiveThePcAndPt)
{
    const std::string road = "Station,Foresight,Backsight,Curve Length,Length 1,Length 2\n"
                             "10+00,90,315,200,15,40\n"
                             "near the creek,90,315,200,15,40\n";
    const CalcRun run = RunCalc({"curve", "--csv", "-", "--json"}, road);
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    const QJsonObject placed = QJsonDocument::fromJson(QByteArray::fromStdString(first)).object();
    EXPECT_EQ(placed["pc_station"].toString().toStdString(), "8+94.52") << first;
    EXPECT_EQ(placed["pt_station"].toString().toStdString(), "10+94.52") << first;
    EXPECT_NEAR(placed["values"].toObject()["pc_station"].toDouble(), 894.5214, 5e-4) << first;
    EXPECT_EQ(placed["units"].toObject()["pt_station"].toString().toStdString(), "ft") << first;
    const QJsonObject site = QJsonDocument::fromJson(QByteArray::fromStdString(second)).object();
    EXPECT_EQ(site["pc_station"].toString().toStdString(), "") << second;
    EXPECT_FALSE(site["values"].toObject().contains("pc_station")) << second;
    EXPECT_FALSE(site["units"].toObject().contains("pc_station")) << second;

    const CalcRun metric = RunCalc({"curve", "--units", "metric", "--csv", "-", "--json"},
                                   "pi_station,foresight,backsight,curve-length\n1+234.567,90,315,60.96\n");
    const QJsonObject inMetres = QJsonDocument::fromJson(QByteArray::fromStdString(metric.out)).object();
    EXPECT_EQ(inMetres["pt_station"].toString().toStdString(), "1+263.377") << metric.out;
    EXPECT_EQ(inMetres["units"].toObject()["pc_station"].toString().toStdString(), "m") << metric.out;

    // Without a station column a line says nothing of stations.
    const CalcRun none = RunCalc({"curve", "--csv", "-", "--json"}, "foresight,backsight,curve-length\n90,315,200\n");
    EXPECT_EQ(none.out.find("station"), std::string::npos) << none.out;
}

// The plan's files label PC, PI and PT with their stations.
TEST(PiStation, ThePlansFilesLabelTheStations)
{
    QTemporaryDir dir;
    const std::string dxf = dir.filePath("plan.dxf").toStdString();
    const std::string svg = dir.filePath("plan.svg").toStdString();
    const CalcRun run = RunCalc(With(kFirstCurve, {"--pi-station", "10+00", "--dxf", dxf, "--svg", svg}));
    ASSERT_EQ(run.status, 0) << run.err;
    for (const std::string& path : {dxf, svg}) {
        std::ifstream in(path);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const char* label : {"PC 8+94.52", "PI 10+00.00", "PT 10+94.52", "PC station 8+94.52"})
            EXPECT_NE(text.find(label), std::string::npos) << path << ": " << label;
    }
}
