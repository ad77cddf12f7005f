// Runs the trelvik-calc program as a script would and reads what it prints.
#include "calc_runner.h"
#include "core/common/number_text.h"
#include "res/version.h"
#include "tests/examples/worked_examples.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Runs trelvik-calc through RunCalc with an argument list and judges it by exit status, output and
// error text. Readable input exits 0 even when the design cannot be built, and the reason then
// comes as a message; bad usage exits 2 with one error line and no output. Text is matched as
// strings, JSON either as strings or parsed with Qt and read by key. The later tests share Json,
// which adds --json and parses, and InputOf, which picks the record of one input.
TEST(TrelvikCalc, CurvePrintsEveryResultBox)
{
    const CalcRun run = RunCalc({"curve", "--foresight", "90", "--backsight", "315", "--curve-length", "200",
                             "--length1", "15", "--length2", "40"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // The whole output is compared, so a sixth line would fail too: the lengths of the simulated
    // swept path stay out of the text. By hand, 315 - 180 = 135, less the foresight 90, gives 45
    // degrees; R = 200 / (45 x pi / 180) = 254.6 ft and sqrt(15^2 + 40^2) = 42.7 ft.
    EXPECT_EQ(run.out,
              "Central angle: 45 degrees\n"
              "Radius of the curve: 254.6 ft\n"
              "Effective vehicle length: 42.7 ft\n"
              "Off-tracking: 3.5 ft\n"
              "Maximum lane width: 15.5 ft\n");
}

TEST(TrelvikCalc, CurveMessagesFollowTheBoxes)
{
    // These azimuths turn 90 degrees, so R = 50 / (pi / 2) = 31.8 ft, less than the effective
    // length sqrt(15^2 + 30^2) = 33.5 ft. The vehicle can't make the corner, yet the run still
    // exits 0.
    const CalcRun corner = RunCalc({"curve", "--foresight", "0", "--backsight", "90", "--curve-length", "50",
                                "--length1", "15", "--length2", "30"});
    EXPECT_EQ(corner.status, 0);
    // Off-tracking keeps its line with nothing after the colon, so the label is there even without
    // a result.
    EXPECT_NE(corner.out.find("Radius of the curve: 31.8 ft\nEffective vehicle length: 33.5 ft\nOff-tracking: \n"),
              std::string::npos)
        << corner.out;
    EXPECT_NE(corner.out.find("Message: The effective length is larger than the radius, you can't make the corner.\n"),
              std::string::npos)
        << corner.out;

    // Without a curve the page shows nothing new, not even the 0 degrees.
    const CalcRun none = RunCalc({"curve", "--foresight", "45", "--backsight", "225", "--json"});
    // 225 - 180 = 45 is the foresight itself, so the central angle is 0. That is not bad usage:
    // the run exits 0 with a blank text and a message.
    EXPECT_EQ(none.status, 0);
    EXPECT_NE(none.out.find("\"central_angle\": \"\""), std::string::npos) << none.out;
    EXPECT_NE(none.out.find("\"There is no curve to analyze, check your azimuths.\""), std::string::npos);
}

TEST(TrelvikCalc, StingerTakesLength3)
{
    // For the stinger, Length 2 is taken off under the root instead of added: sqrt(20^2 - 5^2 +
    // 30^2) = sqrt(1275) = 35.7 ft. Adding it would give 36.4 ft.
    const CalcRun run = RunCalc({"curve", "--foresight", "10", "--backsight", "100", "--curve-length", "500",
                             "--vehicle", "stinger", "--length1", "20", "--length2", "5", "--length3", "30", "--json"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("\"effective_length\": \"35.7 ft\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"max_lane_width\": \"14.0 ft\""), std::string::npos);
    // An empty list still has its key. The match includes the line break and indent printed
    // between the brackets, so a change of JSON layout fails here.
    EXPECT_NE(run.out.find("\"messages\": [\n    ]"), std::string::npos);
}

TEST(TrelvikCalc, IdealDesignFillsItsGrades)
{
    // With no grade given the design grade stands at 5%, and the approach grade is 1.2 times that,
    // 6.0%. The reverse grade is fixed at 3.0% in this mode.
    const CalcRun run = RunCalc({"dip", "--mode", "ideal", "--json"});
    EXPECT_EQ(run.status, 0);
    // Searched for one at a time, so the order of the keys is free and a failure names the text
    // that is missing.
    for (const char* expected : {"\"approach_grade\": \"6.0%\"", "\"reverse_grade\": \"3.0%\"",
                                 "\"reverse_slope_distance\": \"56.7 ft\"", "\"approach_distance\": \"226.7 ft\"",
                                 "\"cut_depth\": \"2.3 ft\"", "\"tangent_distance\": \"52.7 ft\"",
                                 "\"actual_dip_depth\": \"1.4 ft\""})
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << " in\n" << run.out;

    // 7.3 x 1.2 = 8.76, shown as 8.8%.
    const CalcRun steeper = RunCalc({"dip", "--mode", "ideal", "--design-grade", "7.3"});
    EXPECT_NE(steeper.out.find("Approach grade: 8.8%\n"), std::string::npos) << steeper.out;
}

TEST(TrelvikCalc, TextBoxesReadTheirLeadingNumber)
{
    // "1.5 ft" and "30 ft" count as 1.5 and 30 because these are text boxes; a number box such as
    // the design grade's refuses anything after the number.
    const CalcRun run = RunCalc({"dip", "--mode", "vd2", "--dip-depth", "1.5 ft", "--reverse-slope-distance", "30 ft",
                             "--approach-distance", "100", "--chord-length", "10"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Approach grade: 6.7%\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Reverse grade: 6.3%\n"), std::string::npos);
    EXPECT_EQ(run.out.find("Reverse slope distance: "), std::string::npos) << "an input is not a result:\n" << run.out;
}

TEST(TrelvikCalc, MessagesComeInTheOrderShown)
{
    // Existing mode designs the dip and checks the vehicle in one run, so the output holds both a
    // cut depth and a minimum clearance.
    const CalcRun run = RunCalc({"dip", "--mode", "existing", "--approach-grade", "10", "--reverse-grade", "5",
                             "--chord-length", "30", "--vehicle-length", "60", "--vehicle-clearance", "0.8"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Minimum clearance, in inches: -4.3\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Cut depth: 3.5 ft\n"), std::string::npos);
    // The tail from the first "Message:" to the end must equal a single line. That proves both
    // that messages follow the results and that there is no second one.
    EXPECT_EQ(run.out.substr(run.out.find("Message:")), "Message: You are bottoming out!!\n");

    // Two design passes both end below 0: one run shows the message once.
    const CalcRun twice = RunCalc({"dip", "--mode", "vd1", "--chord-length", "30", "--dip-depth", "0"});
    EXPECT_EQ(twice.out.substr(twice.out.find("Message:")), "Message: You're design is impossible to build.\n");
}

TEST(TrelvikCalc, CheckRunsTheClearanceSearch)
{
    // No grades are given, so the search runs on their defaults.
    const CalcRun run = RunCalc({"check", "--chord-length", "20", "--vehicle-length", "40", "--vehicle-clearance", "0.5",
                             "--json"});
    EXPECT_EQ(run.status, 0);
    // The clearance is a bare number here, while the contact distance carries its unit in the
    // text.
    EXPECT_NE(run.out.find("\"min_clearance\": \"-0.1\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"contact_distance\": \"19.0 ft\""), std::string::npos);
    EXPECT_NE(run.out.find("\"messages\": [\n        \"You are bottoming out!!\"\n    ]"), std::string::npos);

    // When no point of contact is found the distance reads "none", not 0 or a blank, so it can't
    // be taken for contact at the front wheel.
    const CalcRun none = RunCalc({"check"});
    EXPECT_NE(none.out.find("Distance from the front wheel to the point of contact: none\n"), std::string::npos)
        << none.out;
}

TEST(TrelvikCalc, InputsThatCannotEndAreReported)
{
    // Some rows break a limit, such as a chord of 1e20 ft against 10000 ft. Others ask for a depth
    // the design can't reach, such as 0.5 ft where the smallest it gives is 0.8 ft. The last row
    // differs: its results are still shown, from a design that did not settle.
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"dip", "--mode", "vd1", "--dip-depth", "0.5"},
         "The dip depth is too small for these grades and this chord length: "
         "the smallest actual dip depth they give is 0.8 ft."},
        {{"dip", "--mode", "vd1", "--dip-depth", "1e300"},
         "No dip up to 100000 ft deep fits these grades and this chord length."},
        {{"dip", "--mode", "ideal", "--chord-length", "1e20"}, "The chord length must be at most 10000 ft."},
        {{"check", "--chord-length", "1e300", "--vehicle-length", "60"}, "The chord length must be at most 10000 ft."},
        {{"dip", "--mode", "vd2", "--dip-depth", "1.5", "--reverse-slope-distance", "50", "--approach-distance",
          "200", "--chord-length", "20"},
         "The design does not settle on one dip depth; the results shown are those of the last design pass."},
    };
    for (const auto& c : cases) {
        const CalcRun run = RunCalc(c.arguments);
        // Status 0, since the arguments themselves read well; status 2 goes with bad usage.
        EXPECT_EQ(run.status, 0);
        // Compares up to the end of the output, so a second message would fail. The failure text
        // prints arguments 1 and 2, so a new row needs at least three arguments.
        EXPECT_EQ(run.out.substr(run.out.find("Message:")), std::string("Message: ") + c.message + "\n")
            << c.arguments[1] << ' ' << c.arguments[2];
    }
}

TEST(TrelvikCalc, RefusesBadUsageWithOneLine)
{
    // Here mentions is the part of the error that must name what was wrong. Some values are
    // refused by kind: 2147483648 is one past the largest 32-bit int, and 4.5 is not a whole
    // degree. Others are refused by mode: --reverse-slope-distance fails in existing but is read
    // in vd2. A new row needs a mentions that isn't empty, as an empty string is found in any
    // text.
    const struct {
        std::vector<std::string> arguments;
        const char* mentions;
    } cases[] = {
        {{}, "command"},
        {{"bend"}, "bend"},
        {{"curve", "--curve-length", "abc"}, "--curve-length: 'abc'"},
        {{"curve", "--curve-length", "12 ft"}, "--curve-length: '12 ft'"},
        {{"curve", "--foresight", "4.5"}, "--foresight: '4.5'"},
        {{"curve", "--foresight", "2147483648"}, "--foresight: '2147483648'"},
        {{"curve", "--vehicle", "bus"}, "--vehicle: 'bus'"},
        {{"curve", "--bogus"}, "unknown option '--bogus'"},
        {{"curve", "-bogus=1"}, "unknown option '-bogus'"},
        {{"curve", "--foresight"}, "--foresight needs a value"},
        {{"curve", "--foresight", "1", "--foresight", "2"}, "--foresight is given twice"},
        {{"curve", "--json=yes"}, "--json takes no value"},
        {{"curve", "--paper", "a4"}, "--paper goes with --pdf"},
        {{"curve", "--numbers"}, "--numbers goes with --csv or --json"},
        {{"curve", "--output", "x.csv"}, "--output goes with --csv"},
        {{"curve", "--foresight", "90.5"}, "--foresight: '90.5': Please enter an integer."},
        {{"help", "bend"}, "'bend' is not a command"},
        {{"dip"}, "--mode"},
        {{"dip", "--mode", "fast"}, "--mode: 'fast'"},
        {{"dip", "--mode", "ideal", "--approach-grade", "7"}, "--approach-grade"},
        {{"dip", "--mode", "ideal", "--reverse-grade", "4"},
         "--reverse-grade: the reverse grade box is read-only in Ideal Design, where it is 3.0%"},
        {{"dip", "--mode", "vd2", "--approach-grade", "4"}, "--approach-grade"},
        {{"dip", "--mode", "existing", "--approach-distance", "40"}, "--approach-distance"},
        {{"dip", "--mode", "vd1", "--approach-distance", "10"}, "--approach-distance"},
        {{"dip", "--mode", "vd2", "--reverse-grade", "3"}, "--reverse-grade"},
        {{"dip", "--mode", "existing", "--reverse-slope-distance", "3"}, "--reverse-slope-distance"},
        {{"dip", "--mode", "vd1", "--dip-depth", "deep"}, "--dip-depth: 'deep'"},
        {{"dip", "--mode", "vd1", "--dip-depth", ""}, "--dip-depth: ''"},
        {{"dip", "--mode", "vd1", "--design-grade", "5%"}, "--design-grade: '5%': Please enter a number."},
        {{"dip", "--mode", "vd1", "--dip-depth", "deep"}, "--dip-depth: 'deep': Please enter a number."},
        {{"check", "--vehicle-length", "40 ft"}, "--vehicle-length: '40 ft': Please enter a number."},
        {{"check", "--dip-depth", "1"}, "dip-depth"},
        {{"check", "extra"}, "extra"},
    };
    for (const auto& c : cases) {
        const CalcRun run = RunCalc(c.arguments);
        // The arguments joined into one string, so that a failure tells which row it came from.
        std::string shown;
        for (const std::string& a : c.arguments)
            shown += a + ' ';
        EXPECT_EQ(run.status, 2) << shown;
        // A refusal prints no results, so a script that reads the output gets nothing it could
        // mistake for an answer.
        EXPECT_EQ(run.out, "") << shown;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << shown << ": " << run.err;
        // The first line break must be the last character, which makes it one line. An empty error
        // would pass here, since npos equals size 0 less 1, but the mentions check above has
        // already failed by then.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << shown << ": one line, got " << run.err;
        // Searching back from position 0 can match at the very start and nowhere else, so this is
        // a starts-with test.
        EXPECT_EQ(run.err.rfind("trelvik-calc: ", 0), 0u) << shown << ": " << run.err;
    }
}

TEST(TrelvikCalc, ReadsNamesAndWholeDegreesAsPeopleWriteThem)
{
    // 10.0 is a whole number of degrees and is taken, where 4.5 is refused. The angle shows the
    // wrap past north: 100 + 180 = 280 lies 270 degrees from 10, which is 90 the other way round.
    const CalcRun stinger = RunCalc({"curve", "--foresight", "10.0", "--backsight", "100", "--curve-length", "500",
                                     "--vehicle", "Stinger", "--length1", "20", "--length2", "5", "--length3", "30"});
    EXPECT_EQ(stinger.status, 0) << stinger.err;
    EXPECT_NE(stinger.out.find("Central angle: 90 degrees\nRadius of the curve: 318.3 ft\nEffective vehicle length: 35.7 ft\n"),
              std::string::npos)
        << stinger.out;
    // The outputs are compared with each other, so this holds whatever the design's numbers are.
    EXPECT_EQ(RunCalc({"dip", "--mode", "IDEAL"}).out, RunCalc({"dip", "--mode", "ideal"}).out);
}

TEST(TrelvikCalc, AcceptsTheDesignGradeInEveryMode)
{
    // Existing mode shows this box read-only but its computation still reads it, so refusing the
    // option would leave a counted input that can't be set.
    for (const char* mode : {"vd1", "vd2", "existing", "ideal"})
        EXPECT_EQ(RunCalc({"dip", "--mode", mode, "--design-grade", "4"}).status, 0) << mode;
}

TEST(TrelvikCalc, HelpAndVersion)
{
    const CalcRun version = RunCalc({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("trelvik-calc ") + TRELVIK_FILE_VERSION +
                               "\nCopyright (c) 2026 The Trelvik developers. Released under the MIT License.\n");

    const CalcRun help = RunCalc({"dip", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: trelvik-calc dip [options]\n", 0), 0u) << help.out;
    // A new dip option isn't looked for in the help until it is added to this list.
    for (const char* option : {"--mode", "--design-grade", "--approach-grade", "--reverse-grade", "--dip-depth",
                               "--chord-length", "--approach-distance", "--reverse-slope-distance",
                               "--vehicle-length", "--vehicle-clearance", "--json"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    EXPECT_NE(help.out.find("in percent"), std::string::npos);
    EXPECT_NE(help.out.find("in feet"), std::string::npos);

    const CalcRun overall = RunCalc({"--help"});
    EXPECT_EQ(overall.status, 0);
    for (const char* command : {"curve", "dip", "check"})
        EXPECT_NE(overall.out.find(command), std::string::npos);
    // The command form and the option form must print the same text: "help" as "--help", and "help
    // dip" as "dip --help".
    EXPECT_EQ(RunCalc({"help"}).out, overall.out);
    EXPECT_EQ(RunCalc({"help", "dip"}).out, help.out);
}

}  // namespace

namespace {

// Every worked example through trelvik-calc --json: the same texts and
// messages as the pages, and each value the number behind its text.
TEST(TrelvikCalc, WorkedExamplesGiveTheirTextsMessagesAndValues)
{
    // One list for both unit systems. The begin and end below come from two separate calls, so
    // MetricWorkedExamples has to hand back the same container each time for them to form a range.
    std::vector<WorkedExample> examples = WorkedExamples();
    examples.insert(examples.end(), MetricWorkedExamples().begin(), MetricWorkedExamples().end());
    for (const WorkedExample& example : examples) {
        std::vector<std::string> arguments = example.Arguments();
        arguments.push_back("--json");
        const CalcRun run = RunCalc(arguments);
        // ASSERT ends the whole test, so examples after a failed run aren't tried; without it one
        // failed run would set off a failure for key after key.
        ASSERT_EQ(run.status, 0) << example.name << ": " << run.err;
        const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
        // A key that is absent reads as an empty string, so an expected "" matches a blank box and
        // a missing key alike.
        for (const auto& [key, text] : example.shown)
            EXPECT_EQ(object[QString::fromStdString(key)].toString().toStdString(), text) << example.name << " " << key;
        std::vector<std::string> messages;
        for (const QJsonValue& m : object["messages"].toArray())
            messages.push_back(m.toString().toStdString());
        // Comparing whole vectors checks the order and the number of messages as well as their
        // words.
        EXPECT_EQ(messages, example.messages) << example.name;
        const QJsonObject values = object["values"].toObject();
        for (auto value = values.begin(); value != values.end(); ++value) {
            const std::string text = object[value.key()].toString().toStdString();
            // The digits after the point, before any unit.
            const std::size_t point = text.find('.');
            // In "254.6 ft" the point is at 3 and the first character after the digits at 5. In
            // "-0.1" the digits run to the end, find_first_not_of gives npos, and min brings that
            // back to the size, 4.
            const std::size_t end = std::min(text.find_first_not_of("0123456789", point + 1), text.size());
            // For "254.6 ft" this is 5 - 3 - 1 = 1 decimal. "45 degrees" has no point: npos + 1
            // wraps round to 0 and end means nothing, so that case must be picked out and given 0.
            const int decimals = point == std::string::npos ? 0 : static_cast<int>(end - point - 1);
            // The number behind a text, rounded to as many decimals as the text shows, must equal
            // it exactly: 254.6479 at one decimal is 254.6. The loop walks the values, so a number
            // whose text is missing fails as well.
            EXPECT_EQ(ParseNumber(text), RoundedAsShown(value.value().toDouble(), decimals))
                << example.name << " " << value.key().toStdString() << ": " << text;
        }
        // A curve's five boxes and the simulated swept path's four lengths; a dip's nine boxes.
        EXPECT_EQ(object["units"].toObject().size(), static_cast<qsizetype>(9));
        EXPECT_EQ(object["unit_system"].toString().toStdString(), UnitSystemName(example.units)) << example.name;
    }
}

TEST(TrelvikCalc, JsonSaysWhichWayACurveTurnsAndWhetherAVehicleBottomsOut)
{
    const auto json = [](const char* example) {
        std::vector<std::string> arguments = FindWorkedExample(example).Arguments();
        arguments.push_back("--json");
        return QJsonDocument::fromJson(QByteArray::fromStdString(RunCalc(arguments).out)).object();
    };
    EXPECT_EQ(json("tractor_trailer")["turn"].toString(), "left");
    EXPECT_EQ(json("stinger")["turn"].toString(), "right");
    // With no curve there is no side to turn to, so the key is left out, unlike central_angle,
    // which stays with a blank text.
    EXPECT_FALSE(json("no_curve").contains("turn"));
    EXPECT_TRUE(json("no_curve")["values"].toObject().isEmpty()) << "nothing computed, nothing shown";
    // Compared as a QJsonValue and not through toBool, which would read a missing key as false.
    // This way true, false and absent stay three different answers.
    EXPECT_EQ(json("check_bottoming_out")["bottoms_out"], QJsonValue(true));
    EXPECT_EQ(json("check_clearing")["bottoms_out"], QJsonValue(false));
    EXPECT_FALSE(json("ideal_defaults").contains("bottoms_out"));
    // A mode that checks no vehicle says nothing of one.
    EXPECT_FALSE(json("ideal_defaults")["values"].toObject().contains("min_clearance"));
}

}  // namespace

namespace {

// The list is taken by value, so adding --json leaves the caller's own list fit for a text run.
// EXPECT is used because ASSERT returns without a value and can't stand in a function that returns
// one. If the output doesn't parse, the caller gets an empty object and goes on.
QJsonObject Json(std::vector<std::string> arguments)
{
    arguments.push_back("--json");
    const CalcRun run = RunCalc(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    return QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
}

// An input that isn't recorded gives an empty object: its value reads as 0 and it contains no key.
QJsonObject InputOf(const QJsonObject& object, const char* key) { return object["inputs"].toObject()[key].toObject(); }

// A box the page shows read-only whose value its computation still reads is
// an input: typed before choosing the vehicle or the mode, as on the page.
TEST(TrelvikCalc, TakesEveryInputItsComputationReads)
{
    // Length 3 counts: sqrt(20^2 + 42^2 + 32^2) = sqrt(3188) = 56.5 ft. Without it the result
    // would be 46.5 ft.
    const QJsonObject trailer = Json({"curve", "--foresight", "0", "--backsight", "90", "--curve-length", "500",
                                      "--length1", "20", "--length2", "42", "--length3", "32"});
    EXPECT_EQ(trailer["effective_length"].toString(), "56.5 ft");
    EXPECT_EQ(InputOf(trailer, "length3")["value"].toDouble(), 32);
    EXPECT_TRUE(InputOf(trailer, "length3")["read_only"].toBool());
    EXPECT_FALSE(InputOf(trailer, "length1").contains("read_only"));

    const std::vector<std::string> existing = {"dip", "--mode", "existing", "--approach-grade", "10", "--reverse-grade",
                                               "5", "--chord-length", "30", "--vehicle-length", "60",
                                               "--vehicle-clearance", "0.8"};
    std::vector<std::string> onEight = existing;
    onEight.insert(onEight.end(), {"--design-grade", "8", "--dip-depth", "2"});
    const QJsonObject eight = Json(onEight);
    EXPECT_EQ(InputOf(eight, "design_grade")["value"].toDouble(), 8);
    EXPECT_TRUE(InputOf(eight, "design_grade")["read_only"].toBool());
    EXPECT_EQ(InputOf(eight, "dip_depth")["value"].toDouble(), 2);
    // Both runs give the approach grade as 10, so the difference can't come from the design grade
    // filling that box.
    EXPECT_NE(eight["approach_distance"], Json(existing)["approach_distance"]) << "designed on 8%, not on 5%";

    // Ideal Design reads the dip depth though its box is read-only, so the input is recorded and
    // marked. A box the mode doesn't read gets no record at all.
    const QJsonObject ideal = Json({"dip", "--mode", "ideal", "--dip-depth", "1"});
    EXPECT_EQ(InputOf(ideal, "dip_depth")["value"].toDouble(), 1);
    EXPECT_TRUE(InputOf(ideal, "dip_depth")["read_only"].toBool());
    EXPECT_EQ(InputOf(ideal, "mode")["value"].toString(), "ideal");
    EXPECT_FALSE(ideal["inputs"].toObject().contains("approach_distance")) << "Ideal Design does not read it";

    const CalcRun text = RunCalc({"curve", "--length1", "20", "--length2", "42", "--length3", "32"});
    // The line break in front makes sure the record starts a line of its own.
    EXPECT_NE(text.out.find("\nInput: Length 3: 32 ft, read-only, counted\n"), std::string::npos) << text.out;

    // The help says so, its lines wrapped anywhere.
    const auto help = [](const char* command) {
        // simplified turns line breaks and runs of spaces into single spaces, so a sentence is
        // found wherever the help wraps it.
        return QString::fromStdString(RunCalc({command, "--help"}).out).simplified().toStdString();
    };
    EXPECT_NE(help("dip").find("counted while read-only in Existing Dip/Clearance Checking and Ideal Design."),
              std::string::npos)
        << help("dip");
    EXPECT_NE(help("curve").find("counted while read-only for the Standard tractor-trailer."), std::string::npos)
        << help("curve");
}

// On a fresh page the design grade's change handler fills the approach
// grade, the page's record being in Ideal Design: a given approach grade,
// typed after it, wins.
TEST(TrelvikCalc, AFreshDipPageFillsTheApproachGradeFromTheDesignGrade)
{
    // 2.8 x 1.2 = 3.36. The box holds the rounded 3.4, which is what the design then reads as its
    // input, while values keeps the unrounded 3.36.
    const QJsonObject filled = Json({"dip", "--mode", "vd1", "--design-grade", "2.8", "--chord-length", "20"});
    EXPECT_EQ(filled["approach_grade"].toString(), "3.4%");
    EXPECT_EQ(InputOf(filled, "approach_grade")["value"].toDouble(), 3.4);
    // Exact equality of doubles: the product has to come through the JSON without losing a digit.
    EXPECT_EQ(filled["values"].toObject()["approach_grade"].toDouble(), 2.8 * 1.2) << "the run filled it";
    const QJsonObject typed = Json({"dip", "--mode", "vd1", "--design-grade", "2.8", "--chord-length", "20",
                                    "--approach-grade", "3.4"});
    // Typing 3.4 must lead to the same distance as the fill, which ties the filled run to the
    // rounded grade.
    EXPECT_EQ(typed["approach_distance"], filled["approach_distance"]);
    EXPECT_FALSE(typed["values"].toObject().contains("approach_grade")) << "given, not filled";

    // The approach grade comes first on this command line and still wins, so the outcome doesn't
    // hang on the order of the options.
    const QJsonObject given = Json({"dip", "--mode", "vd1", "--approach-grade", "9", "--design-grade", "2.8"});
    EXPECT_EQ(InputOf(given, "approach_grade")["value"].toDouble(), 9);
    // Existing Dip: its design grade, typed before choosing the mode, fills it too.
    const QJsonObject existing = Json({"dip", "--mode", "existing", "--design-grade", "8"});
    // 8 x 1.2 = 9.6, which one decimal holds in full, so text and input agree.
    EXPECT_EQ(existing["approach_grade"].toString(), "9.6%");
    EXPECT_EQ(InputOf(existing, "approach_grade")["value"].toDouble(), 9.6);
    const CalcRun text = RunCalc({"dip", "--mode", "vd1", "--design-grade", "2.8", "--chord-length", "20"});
    // No option gave the grade, so the text run prints it as a result.
    EXPECT_NE(text.out.find("\nApproach grade: 3.4%\n"), std::string::npos) << text.out;
}

TEST(TrelvikCalc, JsonValuesHoldEveryBoxTheRunFilled)
{
    // 9.4 x 1.2 = 11.28, shown as 11.3%, so the checks on values can tell the full number from the
    // rounded one.
    const QJsonObject ideal = Json({"dip", "--mode", "ideal", "--design-grade", "9.4", "--chord-length", "16.4"});
    EXPECT_EQ(ideal["approach_grade"].toString(), "11.3%");
    const QJsonObject values = ideal["values"].toObject();
    EXPECT_EQ(values["approach_grade"].toDouble(), 9.4 * 1.2);
    EXPECT_EQ(values["reverse_grade"].toDouble(), 3.0);
    // A mode that computes the grades gives its own values.
    const QJsonObject vd2 = Json({"dip", "--mode", "vd2", "--design-grade", "9.4", "--approach-distance", "100",
                                  "--reverse-slope-distance", "30", "--chord-length", "10"});
    // Variable Design 2 works its grades out from the distances. A value of 11.28 here would mean
    // that the grade filled in beforehand was reported in place of the computed one.
    EXPECT_NE(vd2["values"].toObject()["approach_grade"].toDouble(), 9.4 * 1.2);
}

TEST(TrelvikCalc, ACommandPrintsTheResultsOfWhatItRan)
{
    const CalcRun check = RunCalc({"check", "--chord-length", "20", "--vehicle-length", "40", "--vehicle-clearance",
                                   "0.5"});
    // Compared in full, so neither a design result nor an echoed input may slip in among the
    // check's lines.
    EXPECT_EQ(check.out,
              "Minimum clearance, in inches: -0.1\n"
              "Distance from the front wheel to the point of contact: 19.0 ft\n"
              "Message: You are bottoming out!!\n");
    // A design prints no clearance of a check it did not run, nor the inputs
    // it was given as if they were results.
    const CalcRun vd1 = RunCalc({"dip", "--mode", "vd1", "--approach-grade", "7", "--chord-length", "20"});
    EXPECT_EQ(vd1.out.find("Minimum clearance"), std::string::npos) << vd1.out;
    // The 7 was given and read whole, so the grade appears neither as a result nor as an "Input:"
    // line.
    EXPECT_EQ(vd1.out.find("Approach grade"), std::string::npos) << vd1.out;
    EXPECT_NE(vd1.out.find("Approach distance: "), std::string::npos) << vd1.out;
    // Existing mode does run the check, so here the clearance belongs in the output beside the
    // design's results.
    const CalcRun existing = RunCalc({"dip", "--mode", "existing", "--chord-length", "20", "--vehicle-length", "40",
                                      "--vehicle-clearance", "0.5"});
    EXPECT_NE(existing.out.find("\nMinimum clearance, in inches: "), std::string::npos) << existing.out;
    EXPECT_NE(existing.out.find("\nCut depth: "), std::string::npos) << existing.out;
}

// Each record gives the number the computation used, with its unit, and
// says so when the given text held more than that number.
TEST(TrelvikCalc, RecordsShowTheNumberTheComputationRead)
{
    // Three text boxes with something after the number: a remark, and the boxes' own units. The
    // remark alone must leave a trace, since a reader could take it for part of the result.
    const std::vector<std::string> arguments = {"dip", "--mode", "vd1", "--approach-grade", "10 - CHECKED AND APPROVED",
                                                "--reverse-grade", "4%", "--chord-length", "20 ft"};
    const QJsonObject object = Json(arguments);
    EXPECT_EQ(InputOf(object, "approach_grade")["value"].toDouble(), 10);
    EXPECT_EQ(InputOf(object, "approach_grade")["unit"].toString(), "percent");
    EXPECT_EQ(InputOf(object, "approach_grade")["typed"].toString(), "10 - CHECKED AND APPROVED");
    EXPECT_FALSE(InputOf(object, "reverse_grade").contains("typed")) << "a number and its unit is the number";
    EXPECT_FALSE(InputOf(object, "chord_length").contains("typed"));
    EXPECT_EQ(InputOf(object, "chord_length")["value"].toDouble(), 20);
    const CalcRun text = RunCalc(arguments);
    // The text run shows the number that counted first and the given text in quotes after it.
    EXPECT_NE(text.out.find("\nInput: Approach grade: 10%, typed as \"10 - CHECKED AND APPROVED\"\n"), std::string::npos)
        << text.out;
    EXPECT_EQ(text.out.find("Reverse grade"), std::string::npos) << text.out;

    const QJsonObject metric = Json({"check", "--units", "metric", "--chord-length", "6.1 m", "--vehicle-length",
                                     "12.19", "--vehicle-clearance", "0.15"});
    // The tolerance lets through the rounding of floating-point arithmetic, far below any digit
    // shown.
    EXPECT_NEAR(InputOf(metric, "chord_length")["value"].toDouble(), 6.1, 1e-12);
    EXPECT_EQ(InputOf(metric, "chord_length")["unit"].toString(), "m");
    EXPECT_FALSE(InputOf(metric, "chord_length").contains("typed")) << "metres in a metric run";
    // The approach grade isn't given here, but the check reads its box, so the default 6 is
    // recorded; it is a percentage and is the same in a metric run.
    EXPECT_EQ(InputOf(metric, "approach_grade")["value"].toDouble(), 6) << "a default read is an input too";
}

// Every option reads its value as its box does: a text box its leading
// number, a number box one number and nothing else.
TEST(TrelvikCalc, OptionsReadTheirValuesAsTheirBoxesDo)
{
    EXPECT_EQ(RunCalc({"dip", "--mode", "vd1", "--approach-grade", "9%"}).status, 0);
    EXPECT_EQ(RunCalc({"dip", "--mode", "vd1", "--design-grade", "6"}).status, 0);
    // Existing mode takes all three options, so the refusal comes from the "%" and not from the
    // mode.
    for (const char* option : {"--design-grade", "--vehicle-length", "--vehicle-clearance"}) {
        const CalcRun run = RunCalc({"dip", "--mode", "existing", option, "6%"});
        EXPECT_EQ(run.err, std::string("trelvik-calc: ") + option + ": '6%': Please enter a number.\n");
    }
    EXPECT_EQ(RunCalc({"curve", "--backsight", "9 degrees"}).err,
              "trelvik-calc: --backsight: '9 degrees': Please enter an integer.\n");
    // The vehicle may also be given by its full name, and it must be taken as the stinger.
    EXPECT_EQ(RunCalc({"curve", "--vehicle", "Stinger-type Log Truck", "--length3", "30"}).status, 0);
    // Equal JSON means the recorded inputs match too, so the mode is written the same way however
    // it was spelled.
    EXPECT_EQ(RunCalc({"dip", "--mode", "Existing Dip/Clearance Checking", "--json"}).out,
              RunCalc({"dip", "--mode", "existing", "--json"}).out);
    // A full name in lower case finds its mode as well.
    EXPECT_EQ(RunCalc({"dip", "--mode", "variable design 1"}).out, RunCalc({"dip", "--mode", "vd1"}).out);
}

}  // namespace
