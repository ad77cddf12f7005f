// trelvik-calc's design vehicles and simulated swept path: --design-vehicle
// and its CSV column, the vehicles command, --vehicles FILE, the simulation's
// --json keys, --swept-path and --no-simulation.
#include "calc_runner.h"
#include "cli/calc_commands.h"
#include "cli/calc_vehicles.h"
#include "core/csv/csv_table.h"
#include "core/plan/curve_plan.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace {

// Checks design vehicles mostly by running the calculator twice, once with the vehicle's name and
// once with its lengths typed, and comparing the two JSON objects. Text that is not a JSON object
// parses to an empty one, and two of those would compare equal, so these tests assert the named
// run's exit status first. The simulation tests compare figures with worked numbers and find CSV
// columns by position after ParseCsv. The last test calls RunCalcCommand in its own process,
// because the counter behind CurveDrives could not be read from a separate one.
QJsonObject Json(const CalcRun& run)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
}

std::vector<std::vector<std::string>> ParseCsv(const std::string& text)
{
    // The order matters: feed the text, tell the reader that it has ended, then take rows until
    // TakeRow returns false.
    CsvReader reader(',');
    reader.Feed(text.data(), text.size());
    reader.Finish();
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    while (reader.TakeRow(row))
        rows.push_back(row);
    return rows;
}

// The reverse of backsight 315 is 135, which is 45 degrees from foresight 90. An arc of 200 ft
// over 45 degrees has a radius of 200 / (pi / 4) = 254.6 ft, the figure used in the simulation
// test.
const std::vector<std::string> kFirstCurve = {"curve", "--foresight", "90", "--backsight", "315", "--curve-length", "200"};

// Takes the arguments by value, so kFirstCurve stays as it is and calls can be nested.
std::vector<std::string> With(std::vector<std::string> arguments, const std::vector<std::string>& more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// A design vehicle gives the same boxes as its lengths typed.
struct Named {
    const char* name;
    std::vector<std::string> designVehicle;
    std::vector<std::string> typed;
};

TEST(DesignVehicleOption, FillsTheBoxesAsTypingTheLengthsWould)
{
    // The cases cover a name in another letter case, a vehicle that also selects the stinger type,
    // a typed length that overrides the vehicle's, and a metric vehicle. In the third, 50 replaces
    // WB-62's second length while its first, 19.5, still comes from the vehicle.
    const Named cases[] = {
        {"wb67_any_case", {"--design-vehicle", "wB-67"}, {"--length1", "19.5", "--length2", "45.5"}},
        {"stinger_sets_the_button", {"--design-vehicle", "Example stinger-type log truck"},
         {"--vehicle", "stinger", "--length1", "20", "--length2", "5", "--length3", "30"}},
        {"a_length_given_wins", {"--design-vehicle", "WB-62", "--length2", "50"}, {"--length1", "19.5", "--length2", "50"}},
        {"metric_vehicle_in_metric", {"--units", "metric", "--design-vehicle", "WB-15"},
         {"--units", "metric", "--length1", "4.5", "--length2", "10.8"}},
    };
    for (const Named& c : cases) {
        const CalcRun named = RunCalc(With(With(kFirstCurve, c.designVehicle), {"--json"}));
        const CalcRun typed = RunCalc(With(With(kFirstCurve, c.typed), {"--json"}));
        ASSERT_EQ(named.status, 0) << c.name << named.err;
        // Whole objects are compared, so a difference in any key fails the case, not just one in
        // the lengths.
        QJsonObject a = Json(named), b = Json(typed);
        EXPECT_EQ(a, b) << c.name << "\n" << named.out << typed.out;
    }
    // The worked example's boxes through its example entry.
    const CalcRun example = RunCalc({"curve", "--foresight", "10", "--backsight", "100", "--curve-length", "500",
                                     "--design-vehicle", "example stinger-type log truck"});
    // The bearings turn 90 degrees, so the radius is 500 / (pi / 2) = 318.3 ft. With the stinger
    // lengths 20, 5 and 30 typed above, 35.7 is the square root of 400 - 25 + 900 = 1275.
    EXPECT_EQ(example.out, "Central angle: 90 degrees\nRadius of the curve: 318.3 ft\nEffective vehicle length: 35.7 ft\n"
                           "Off-tracking: 2.0 ft\nMaximum lane width: 14.0 ft\n");
}

TEST(DesignVehicleOption, SetsTheClearanceChecksVehicle)
{
    // The typed clearance is in feet: 5 in / 12 = 0.41666... It is written to full precision
    // because the JSON objects, unrounded values included, must be equal.
    const CalcRun named = RunCalc({"check", "--chord-length", "20", "--design-vehicle", "design low-clearance vehicle", "--json"});
    const CalcRun typed = RunCalc({"check", "--chord-length", "20", "--vehicle-length", "36", "--vehicle-clearance",
                                   "0.4166666666666667", "--json"});
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(Json(named), Json(typed));
    const CalcRun dip = RunCalc({"dip", "--mode", "existing", "--approach-grade", "10", "--reverse-grade", "5",
                                 "--chord-length", "30", "--design-vehicle", "Design low-clearance vehicle"});
    EXPECT_EQ(dip.status, 0) << dip.err;
}

TEST(DesignVehicleOption, RefusesWhatItCannotUseInOneLine)
{
    struct Bad {
        std::vector<std::string> arguments;
        const char* says;
    };
    // The first three are an unknown name, a known vehicle without lengths for a curve, and a
    // known one without a clearance. The last has valid input but asks for CSV columns in a single
    // run.
    const Bad cases[] = {
        {With(kFirstCurve, {"--design-vehicle", "WB-99"}), "trelvik-calc: --design-vehicle: 'WB-99' is not a design vehicle"},
        {With(kFirstCurve, {"--design-vehicle", "Design low-clearance vehicle"}), "has no lengths for the curve"},
        {{"check", "--design-vehicle", "WB-67"}, "has no known length and clearance for the clearance check"},
        {With(kFirstCurve, {"--swept-path"}), "--swept-path goes with --csv"},
    };
    for (const Bad& c : cases) {
        const CalcRun run = RunCalc(c.arguments);
        // Refused arguments exit with 2, while a bad vehicles file or a failed CSV row exits with
        // 1 in the tests below.
        EXPECT_EQ(run.status, 2) << c.says;
        EXPECT_TRUE(run.out.empty()) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

TEST(VehiclesCommand, ListsEveryVehicleWithItsSource)
{
    const CalcRun text = RunCalc({"vehicles"});
    ASSERT_EQ(text.status, 0) << text.err;
    for (const char* name : {"WB-62 (Standard tractor-trailer)", "WB-67", "WB-12", "WB-15", "WB-19 (2001/2004)",
                             "Design low-clearance vehicle (For the clearance check)", "Example stinger-type log truck"})
        EXPECT_NE(text.out.find(name), std::string::npos) << name;
    EXPECT_NE(text.out.find("  Vehicle clearance: 5.0 in\n"), std::string::npos);

    const CalcRun json = RunCalc({"vehicles", "--json", "--units", "metric"});
    ASSERT_EQ(json.status, 0) << json.err;
    const QJsonArray list = Json(json)["vehicles"].toArray();
    // Asserted because the checks below index into the list; they also rely on its order, with
    // WB-15 at 3 and the low-clearance vehicle at 5.
    ASSERT_EQ(list.size(), 7);
    for (const QJsonValue& v : list)
        EXPECT_FALSE(v.toObject()["source"].toString().isEmpty()) << v.toObject()["name"].toString().toStdString();
    EXPECT_NEAR(list[3].toObject()["length2"].toDouble(), 10.8, 1e-12);  // WB-15 in metres, as published
    EXPECT_NEAR(list[5].toObject()["dip_clearance"].toDouble(), 127.0, 1e-9);  // 5 in in millimetres
    EXPECT_EQ(Json(json)["unit_system"].toString(), "metric");
}

TEST(VehiclesFile, AddsOwnVehiclesOrRefusesTheFileWhole)
{
    QTemporaryDir folder;
    const std::string good = folder.filePath("fleet.json").toStdString();
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the calculator reads it.
    std::ofstream(good) << R"({"format": "trelvik-vehicles", "version": 1, "vehicles": [
        {"name": "Mill truck", "type": "stinger", "length1": 21, "length2": 6, "length3": 32}]})";
    const CalcRun listed = RunCalc({"vehicles", "--vehicles", good});
    EXPECT_NE(listed.out.find("Mill truck (Stinger-type log truck, your own)"), std::string::npos) << listed.out;
    const CalcRun used = RunCalc(With(kFirstCurve, {"--vehicles", good, "--design-vehicle", "MILL TRUCK", "--json"}));
    const CalcRun typed = RunCalc(With(kFirstCurve, {"--vehicle", "stinger", "--length1", "21", "--length2", "6",
                                                      "--length3", "32", "--json"}));
    ASSERT_EQ(used.status, 0) << used.err;
    EXPECT_EQ(Json(used), Json(typed));

    const std::string truncated = folder.filePath("cut.json").toStdString();
    std::ofstream(truncated) << R"({"format": "trelvik-vehicles", "version": 1, "vehicles": [{"name": "Mill)";
    const std::string library = folder.filePath("clash.json").toStdString();
    // Differs from the library's WB-62 in letter case alone. As names are matched without regard
    // to case, the two could not be told apart.
    std::ofstream(library) << R"({"format": "trelvik-vehicles", "version": 1, "vehicles": [
        {"name": "wb-62", "type": "tractor-trailer", "length1": 1, "length2": 1}]})";
    const std::string deep = folder.filePath("deep.json").toStdString();
    // The brackets balance, so the text is not cut short; the nesting itself must end in an
    // ordinary error, not in a stack overflow.
    std::ofstream(deep) << std::string(10000, '[') << std::string(10000, ']');
    // /dev/zero never ends, so a reader that waited for the end of the file would hang or use up
    // memory here. The last path does not exist.
    for (const std::string& file : {truncated, library, deep, std::string("/dev/zero"), folder.filePath("none.json").toStdString()}) {
        // WB-62 is in the library and would work without the file. The run must fail all the same,
        // so a bad file is not skipped in favour of the built-in vehicles.
        const CalcRun run = RunCalc(With(kFirstCurve, {"--vehicles", file, "--design-vehicle", "WB-62"}));
        EXPECT_EQ(run.status, 1) << file;
        EXPECT_TRUE(run.out.empty()) << file;
        EXPECT_EQ(run.err.rfind("trelvik-calc: " + file + ": ", 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

TEST(SimulationOutput, JsonGivesTheSimulatedBesideTheBoxes)
{
    const CalcRun run = RunCalc(With(kFirstCurve, {"--length1", "15", "--length2", "40", "--json"}));
    const QJsonObject json = Json(run);
    // The boxes stay the worked example's.
    EXPECT_EQ(json["off_tracking"].toString(), "3.5 ft");
    EXPECT_EQ(json["max_lane_width"].toString(), "15.5 ft");
    EXPECT_EQ(json["simulated_off_tracking"].toString(), "3.6 ft");
    EXPECT_EQ(json["steady_state_off_tracking"].toString(), "3.6 ft");
    EXPECT_EQ(json["simulation"].toString(), "");
    const QJsonObject values = json["values"].toObject();
    // The steady state below is 254.6 - sqrt(64821.16 - 1825), about 3.61 ft. The simulated
    // maximum of 3.551 stays a little under it, though both print as 3.6 ft, so the unrounded
    // values are needed to tell them apart.
    EXPECT_NEAR(values["simulated_off_tracking"].toDouble(), 3.551, 0.001);
    // On the radius the box shows, as the plan draws it.
    EXPECT_NEAR(values["steady_state_off_tracking"].toDouble(), 254.6 - std::sqrt(254.6 * 254.6 - 15 * 15 - 40 * 40),
                1e-9);
    EXPECT_GT(values["simulated_off_tracking_at"].toDouble(), 0.0);
    EXPECT_LT(values["simulated_off_tracking_at"].toDouble(), 200.0);
    EXPECT_EQ(json["units"].toObject()["swept_width"].toString(), "ft");

    // In metric, every length in metres.
    const CalcRun metric = RunCalc({"curve", "--units", "metric", "--foresight", "90", "--backsight", "315",
                                    "--curve-length", "60.96", "--length1", "4.572", "--length2", "12.192", "--json"});
    // The inputs are the first curve converted: 200 ft is 60.96 m, 15 ft is 4.572 m and 40 ft is
    // 12.192 m. The result follows, 3.551 x 0.3048 = 1.08.
    EXPECT_EQ(Json(metric)["simulated_off_tracking"].toString(), "1.08 m");
    EXPECT_EQ(Json(metric)["units"].toObject()["simulated_off_tracking"].toString(), "m");

    // Where the formula leaves its range, and where the truck cannot make the corner.
    const CalcRun shortCurve = RunCalc({"curve", "--foresight", "90", "--backsight", "265", "--curve-length", "10",
                                        "--length1", "15", "--length2", "40", "--json"});
    // The bearings turn 5 degrees here, since the reverse of 265 is 85. Over 10 ft of curve the
    // formula goes negative, and the simulation text has to say so.
    EXPECT_EQ(Json(shortCurve)["off_tracking"].toString().left(1), "-");
    EXPECT_EQ(Json(shortCurve)["simulation"].toString().toStdString().rfind(
                  "The off-tracking formula does not hold for so short a curve: the simulated off-tracking is ", 0),
              0u);
    const CalcRun corner = RunCalc({"curve", "--foresight", "0", "--backsight", "90", "--curve-length", "50",
                                    "--length1", "15", "--length2", "30", "--json"});
    EXPECT_EQ(Json(corner)["messages"].toArray().size(), 1);
    EXPECT_FALSE(Json(corner)["simulated_off_tracking"].toString().isEmpty());
    // A turn of 90 degrees in 50 ft has a radius of 31.8 ft, but sqrt(225 + 900) = 33.5 ft is
    // longer, so the square root for the steady state has no real value. The drive itself still
    // gives a figure.
    EXPECT_EQ(Json(corner)["steady_state_off_tracking"].toString(), "undefined");

    // --no-simulation: the object as it was.
    const QJsonObject skipped = Json(RunCalc(With(kFirstCurve, {"--length1", "15", "--length2", "40", "--json", "--no-simulation"})));
    for (const char* key : {"simulated_off_tracking", "simulated_off_tracking_at", "steady_state_off_tracking",
                            "swept_width", "simulation"}) {
        // The keys must be absent, not present and empty, both at the top and among the plain
        // values.
        EXPECT_FALSE(skipped.contains(key)) << key;
        EXPECT_FALSE(skipped["values"].toObject().contains(key)) << key;
    }
}

TEST(SimulationOutput, CsvAddsItsColumnsOnlyWithSweptPath)
{
    // Site is no input of the calculator and must come through unchanged. The other headings show
    // that letter case and a space in place of an underscore are accepted.
    const std::string csv = "Site,design_vehicle,Foresight,Backsight,Curve Length\n"
                            "1+00,WB-67,90,315,200\n"
                            "2+00,Example stinger-type log truck,10,100,500\n"
                            "3+00,WB-99,90,315,200\n";
    const CalcRun plain = RunCalc({"curve", "--csv", "-"}, csv);
    // One bad row sets the exit status, yet the other rows are still worked out and written.
    EXPECT_EQ(plain.status, 1);  // the unknown vehicle's row
    const auto rows = ParseCsv(plain.out);
    ASSERT_EQ(rows.size(), 4u);
    const std::vector<std::string> header = {"Site", "design_vehicle", "Foresight", "Backsight", "Curve Length",
                                             "central_angle", "radius", "effective_length", "off_tracking",
                                             "max_lane_width", "inputs", "messages", "error"};
    EXPECT_EQ(rows[0], header);
    // Column 7 is effective_length: for WB-67, sqrt(19.5 x 19.5 + 45.5 x 45.5) = sqrt(2450.5) =
    // 49.5.
    EXPECT_EQ(rows[1][7], "49.5 ft");
    EXPECT_EQ(rows[2][7], "35.7 ft");
    EXPECT_EQ(rows[3][12], "design-vehicle: 'WB-99' is not a design vehicle; 'trelvik-calc vehicles' lists them");
    // Without the simulation the same bytes.
    EXPECT_EQ(RunCalc({"curve", "--csv", "-", "--no-simulation"}, csv).out, plain.out);

    const CalcRun swept = RunCalc({"curve", "--csv", "-", "--swept-path"}, csv);
    const auto sweptRows = ParseCsv(swept.out);
    ASSERT_EQ(sweptRows.size(), 4u);
    // The new columns sit between max_lane_width, at index 9, and the closing inputs, messages and
    // error. Results that were there before keep their positions.
    const std::vector<std::string> added(sweptRows[0].begin() + 10, sweptRows[0].end() - 3);
    EXPECT_EQ(added, (std::vector<std::string>{"simulated_off_tracking", "simulated_off_tracking_at",
                                                "steady_state_off_tracking", "swept_width", "simulation"}));
    const CalcRun single = RunCalc(With(kFirstCurve, {"--design-vehicle", "WB-67", "--json"}));
    EXPECT_EQ(sweptRows[1][10], Json(single)["simulated_off_tracking"].toString().toStdString());
    EXPECT_EQ(sweptRows[3][10], "");  // the row's error leaves them empty
    const auto numbers = ParseCsv(RunCalc({"curve", "--csv", "-", "--swept-path", "--numbers"}, csv).out);
    EXPECT_EQ(numbers[0][10], "simulated_off_tracking_ft");
    // The tolerance requires the CSV to print enough digits to read the value back almost exactly,
    // unlike the rounded "ft" text.
    EXPECT_NEAR(std::stod(numbers[1][10]), Json(single)["values"].toObject()["simulated_off_tracking"].toDouble(), 1e-12);

    // JSON Lines carry the single run's keys, unless --no-simulation.
    const CalcRun skippedLines = RunCalc({"curve", "--csv", "-", "--json", "--no-simulation"}, csv);
    EXPECT_EQ(skippedLines.out.find("simulated_off_tracking"), std::string::npos) << skippedLines.out;
    const CalcRun lines = RunCalc({"curve", "--csv", "-", "--json"}, csv);
    const QJsonObject first = QJsonDocument::fromJson(QByteArray::fromStdString(lines.out.substr(0, lines.out.find('\n')))).object();
    EXPECT_EQ(first["simulated_off_tracking"], Json(single)["simulated_off_tracking"]);
    EXPECT_EQ(first["values"].toObject()["swept_width"], Json(single)["values"].toObject()["swept_width"]);
    EXPECT_EQ(first["units"].toObject()["swept_width"].toString(), "ft");
}

// In this process, so that the drives can be counted: a run drives the
// vehicle only when its output prints the simulated figures, once a row, and
// an output without them is the same bytes as with --no-simulation. The PC
// and PT of a PI station need no vehicle.
TEST(SimulationOutput, RunsOnlyWhereTheOutputPrintsIt)
{
    QTemporaryDir folder;
    const QString rows = QDir(folder.path()).filePath("curves.csv");
    const QString stationRows = QDir(folder.path()).filePath("stations.csv");
    // Writes the same three curves twice, the second time with a PI station column in front. An
    // empty station string means no such column, which is what *station tests.
    for (const auto& [path, station] : {std::pair{rows, ""}, std::pair{stationRows, "pi_station,"}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string at = *station ? "10+00," : "";
        // The rows are a tractor-trailer with its vehicle cell left empty, a stinger, and the
        // corner too tight for a steady state. Each must be driven once where the figures are
        // printed, which gives the count of 3 below.
        file.write((std::string(station) + "foresight,backsight,curve_length,vehicle,length1,length2,length3\n" + at +
                    "90,315,200,,15,40,\n" + at + "10,100,500,stinger,20,5,30\n" + at + "0,90,50,,15,30,\n")
                       .c_str());
    }
    const auto simulated = [&](const QStringList& arguments, const QString& output) {
        // The counter runs on through the whole process, so what one run drove is the difference
        // between two readings.
        const std::size_t before = CurveDrives();
        QStringList all = QStringList{"trelvik-calc"} + arguments;
        if (!output.isEmpty())
            all << "--output" << QDir(folder.path()).filePath(output);
        // A single run prints on standard output: kept out of the test's log.
        std::fflush(stdout);
        // Keeps a copy of the real standard output, since dup2 is about to point its descriptor at
        // /dev/null.
        const int saved = dup(STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        const int status = RunCalcCommand(all);
        // Restored before the status check, so that a failure message reaches the test's log.
        dup2(saved, STDOUT_FILENO);
        close(null);
        close(saved);
        EXPECT_EQ(status, 0) << all.join(' ').toStdString();
        return CurveDrives() - before;
    };
    const auto written = [&](const QString& output) {
        QFile file(QDir(folder.path()).filePath(output));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << output.toStdString();
        return file.readAll().toStdString();
    };
    struct Case {
        const char* name;
        QStringList arguments;
        QString output;
        std::size_t simulations;
    };
    const QStringList single = {"curve", "--foresight", "90", "--backsight", "315", "--curve-length", "200",
                                "--length1", "15", "--length2", "40"};
    // Text and plain CSV expect 0 drives, JSON and --swept-path one for each curve, and
    // --no-simulation brings JSON Lines back to 0. The PI station cases repeat this to show that a
    // station adds no drive.
    const Case cases[] = {
        {"plain CSV", {"curve", "--csv", rows}, "plain.csv", 0},
        {"CSV, --no-simulation", {"curve", "--csv", rows, "--no-simulation"}, "skipped.csv", 0},
        {"CSV with --swept-path", {"curve", "--csv", rows, "--swept-path"}, "swept.csv", 3},
        {"JSON Lines", {"curve", "--csv", rows, "--json"}, "lines.json", 3},
        {"JSON Lines, --no-simulation", {"curve", "--csv", rows, "--json", "--no-simulation"}, "bare.json", 0},
        {"single run as text", single, "", 0},
        {"single run, --json", single + QStringList{"--json"}, "", 1},
        {"plain CSV with PI stations", {"curve", "--csv", stationRows}, "stations.csv", 0},
        {"PI stations, --swept-path", {"curve", "--csv", stationRows, "--swept-path"}, "swept-stations.csv", 3},
        {"PI stations, JSON Lines", {"curve", "--csv", stationRows, "--json"}, "stations.json", 3},
        {"single run with a PI station", single + QStringList{"--pi-station", "10+00"}, "", 0},
        {"single run with a PI station, --json", single + QStringList{"--pi-station", "10+00", "--json"}, "", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(simulated(c.arguments, c.output), c.simulations) << c.name;
    // Reads files that the loop above wrote, so it has to come after it.
    EXPECT_EQ(written("plain.csv"), written("skipped.csv"));
    EXPECT_NE(written("swept.csv").find("simulated_off_tracking"), std::string::npos);
    EXPECT_NE(written("lines.json").find("simulated_off_tracking"), std::string::npos);
    EXPECT_EQ(written("bare.json").find("simulated_off_tracking"), std::string::npos);
    // Each station row still has its PC and PT.
    const std::vector<std::vector<std::string>> staked = ParseCsv(written("stations.csv"));
    ASSERT_EQ(staked.size(), 4u);
    // If the heading is missing, find returns the end and the index equals the row's size; the
    // assertion then stops the test before the index is used.
    const auto pc = std::find(staked[0].begin(), staked[0].end(), "pc_station") - staked[0].begin();
    ASSERT_LT(static_cast<std::size_t>(pc), staked[0].size());
    for (std::size_t row = 1; row < staked.size(); ++row)
        EXPECT_FALSE(staked[row][static_cast<std::size_t>(pc)].empty()) << row;
    EXPECT_NE(written("swept-stations.csv").find("simulated_off_tracking"), std::string::npos);
}

}  // namespace
