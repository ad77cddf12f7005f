// Design files: the worked examples saved and read back in both unit
// systems, with the feet behind converted boxes; the stored results against
// this version's; and the files a design file reader must refuse.
#include "core/actions/curve_action.h"
#include "core/actions/dip_action.h"
#include "core/common/action_messages.h"
#include "core/design/design_check.h"
#include "core/design/design_file.h"
#include "core/fields/field_catalogue.h"
#include "core/files/input_file.h"
#include "tests/examples/worked_examples.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sys/stat.h>

namespace {

// The name is only handed to ReadDesignFile and DesignDifferences, which open nothing under it.
// Their messages are expected to begin with it, so the tests build their expected texts from this
// constant.
const std::string kFile = "road 7.trelvik";

// A sheet as a front end keeps it: the boxes' texts, the unit layer of
// each calculator, the last actions.
struct Sheet {
    // Starts from FreshDesign with each box holding its default text as the unit layer shows it in
    // the given system. Choice fields get no entry in texts. Saved and Opened skip them by the
    // same test, and must go on doing so, because texts.at and boxes.at throw for a missing key.
    explicit Sheet(UnitSystem system) : units(system), curveUnits(system), dipUnits(system)
    {
        state = FreshDesign();
        state.units = system;
        for (const CurveField& f : CurveFields()) {
            if (!IsChoice(f.quantity))
                texts[&f] = curveUnits.Show(f, DefaultText(f), std::nullopt);
        }
        for (const DipField& f : DipFields()) {
            if (!IsChoice(f.quantity))
                texts[&f] = dipUnits.Show(f, DefaultText(f), std::nullopt);
        }
    }

    // Types the example and runs its action, as the pages do.
    void Run(const WorkedExample& example)
    {
        // Any action other than CurveApply goes to the dip calculator, and both the unit layer and
        // the branch below follow from this one flag.
        const bool curve = example.action == WorkedExample::Action::CurveApply;
        BoxUnits& boxUnits = curve ? curveUnits : dipUnits;
        for (const auto& [option, text] : example.typed) {
            const Field* field = FieldOfOption(option);
            // A choice has no box to type into. Its value reaches the action through TypedCurve or
            // TypedDip, which read the example itself.
            if (IsChoice(field->quantity))
                continue;
            texts[field] = text;
            boxUnits.Read(*field, text);  // what a page's exchange keeps for it
        }
        ActionMessages messages;
        messages.SetUnits(units);
        if (curve) {
            const CurveSnapshot snapshot = ApplyCurve(TypedCurve(example), messages);
            // When the snapshot rewrites no boxes, they keep the texts as typed.
            if (snapshot.rewritesBoxes)
                ShowResults(CurveFields(), snapshot.Computed(), curveUnits);
            state.curve.vehicle = snapshot.shown.m_vehicleType;
            // The record takes the unit system along, since DesignDifferences later words its
            // messages in that system.
            state.curve.lastApply = RecordOfApply(snapshot, units);
        } else {
            DipDesignRecord typed = TypedDip(example);
            // Ideal Design's grades are filled in their boxes before Apply.
            for (const char* key : {"approach_grade", "reverse_grade"})
                texts[FindField(key)] = MemberText(typed, static_cast<const DipField*>(FindField(key))->member);
            // CheckDip leaves lastApply alone, while an Apply can also fill lastCheck, because
            // Existing Dip's Apply runs the check itself. A run without a check leaves the earlier
            // lastCheck in place.
            const bool apply = example.action == WorkedExample::Action::DipApply;
            const DipSnapshot snapshot = apply ? ApplyDip(typed, messages) : CheckDip(typed, messages);
            ShowResults(DipFields(), snapshot.record, dipUnits);
            state.dip.mode = snapshot.record.m_designMode;
            state.dip.shown = true;
            if (apply)
                state.dip.lastApply = RecordOfApply(snapshot, units);
            if (snapshot.check)
                state.dip.lastCheck = RecordOfCheck(*snapshot.check, units);
            // Only dip runs set the page, so a sheet that runs a curve and then a dip is saved
            // with the dip page in front.
            state.page = "dip";
        }
    }

    // Puts an action's results back into the boxes of either calculator. The record type is the
    // template parameter, so one loop serves both catalogues. Passing through the box's unit layer
    // lets that layer keep the feet behind a converted text.
    template <class Record>
    void ShowResults(const std::vector<RecordField<Record>>& fields, const Record& record, BoxUnits& boxUnits)
    {
        for (const RecordField<Record>& f : fields) {
            // Only members held as strings have a text to show. Where the field also names a
            // numeric member, its number goes along with the text; otherwise the layer gets
            // nullopt and has the text alone.
            if (std::holds_alternative<std::string Record::*>(f.member))
                texts[&f] = boxUnits.Show(f, record.*std::get<std::string Record::*>(f.member),
                                          f.value ? record.*(f.value) : std::nullopt);
        }
    }

    // Every length box in the other system, as the Units list does.
    void Switch(UnitSystem to)
    {
        // Each text is converted while its unit layer is still set to the system the text is
        // written in. SetSystem therefore comes after both loops, and the target system is passed
        // to Converted as an argument.
        for (const CurveField& f : CurveFields()) {
            if (IsLength(f.quantity))
                texts[&f] = curveUnits.Converted(f, texts[&f], std::nullopt, to);
        }
        for (const DipField& f : DipFields()) {
            if (IsLength(f.quantity))
                texts[&f] = dipUnits.Converted(f, texts[&f], std::nullopt, to);
        }
        curveUnits.SetSystem(to);
        dipUnits.SetSystem(to);
        // The system is held in the two unit layers, in units and in state.units. All of them must
        // change together, or the saved design would name a system its texts are not in.
        units = to;
        state.units = to;
    }

    // The state carries no box texts while the sheet is in use; they live in texts and in the unit
    // layers. This copies the state and fills in each box from both, leaving the sheet itself
    // unchanged.
    DesignState Saved() const
    {
        DesignState saved = state;
        for (const CurveField& f : CurveFields()) {
            if (!IsChoice(f.quantity))
                saved.curve.boxes[f.key] = DesignBoxOf(f, texts.at(&f), curveUnits);
        }
        for (const DipField& f : DipFields()) {
            if (!IsChoice(f.quantity))
                saved.dip.boxes[f.key] = DesignBoxOf(f, texts.at(&f), dipUnits);
        }
        return saved;
    }

    // A sheet opened from a design: its texts and what its unit layer kept.
    static Sheet Opened(const DesignState& design)
    {
        // The constructor's default texts are all overwritten below. A design without one of the
        // boxes would make boxes.at throw, but ReadDesignFile refuses such a file, as the case "a
        // box missing" checks.
        Sheet sheet(design.units);
        sheet.state = design;
        for (const CurveField& f : CurveFields()) {
            if (!IsChoice(f.quantity)) {
                sheet.texts[&f] = design.curve.boxes.at(f.key).text;
                // The text alone is rounded. Without the kept feet a reopened box would be read
                // from its rounded text, and switching units back could give other digits.
                RestoreKept(f, design.curve.boxes.at(f.key), sheet.curveUnits);
            }
        }
        for (const DipField& f : DipFields()) {
            if (!IsChoice(f.quantity)) {
                sheet.texts[&f] = design.dip.boxes.at(f.key).text;
                RestoreKept(f, design.dip.boxes.at(f.key), sheet.dipUnits);
            }
        }
        return sheet;
    }

    UnitSystem units;
    BoxUnits curveUnits, dipUnits;
    // Keyed by the address of the catalogue entry, so CurveFields and DipFields must hand out the
    // same entries on each call. That also lets the maps of two sheets be compared directly.
    std::map<const Field*, std::string> texts;
    DesignState state;
};

// Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value. After a
// failed read the test goes on with an empty design, so later failures in the same test may only
// follow from the first.
DesignState Read(const std::string& file)
{
    const DesignFileRead read = ReadDesignFile(file, kFile);
    EXPECT_TRUE(read.Read()) << read.error;
    return read.state.value_or(DesignState{});
}

std::vector<WorkedExample> AllExamples()
{
    std::vector<WorkedExample> all = WorkedExamples();
    // The begin and end come from two separate calls, which is valid only as long as
    // MetricWorkedExamples returns a reference to one container.
    all.insert(all.end(), MetricWorkedExamples().begin(), MetricWorkedExamples().end());
    return all;
}

class DesignFileOfExample : public testing::TestWithParam<WorkedExample> {};

// Follows each worked example through run, save, read and save again. The design must compare
// equal, the second file must match the first byte for byte, and recomputing the stored results
// must find no difference.
TEST_P(DesignFileOfExample, ReadsBackAsSavedAndRecomputesAlike)
{
    const WorkedExample& example = GetParam();
    Sheet sheet(example.units);
    sheet.Run(example);
    for (const auto& [key, text] : example.shown)
        ASSERT_EQ(sheet.texts[FindField(key)], text) << key;  // the sheet shows what the example says
    // These texts hold what a writer has to escape or encode: letters outside ASCII, a long dash,
    // quotation marks, a line feed and a tab.
    sheet.state.titleBlock = {"Forest road 12 — Ærø", "Spur B", "A. Designer", "C. Checker"};
    sheet.state.curve.site = "Station 3+40, \"the bend\"";
    sheet.state.dip.notes = "Line one\nline two\ttabbed";
    // Set straight in the state, since the sheet's texts do not cover it. Both forms name the same
    // point: 10+00 is 1000 ft, and 1000 × 0.3048 is 304.8 m.
    sheet.state.curve.piStation.text = example.units == UnitSystem::Metric ? "0+304.800" : "10+00";
    sheet.state.curve.designVehicle = "WB-12 logging";

    const DesignState saved = sheet.Saved();
    const std::string file = WriteDesignFile(saved);
    const DesignState read = Read(file);
    EXPECT_TRUE(read == saved);
    EXPECT_EQ(WriteDesignFile(read), file);
    // An empty string means that the stored results and the recomputed ones agree.
    EXPECT_EQ(DesignDifferences(read, kFile), "");

    // Reopened, every box reads the very feet it read before.
    Sheet opened = Sheet::Opened(read);
    // The feet are compared exactly, not within a tolerance, because a last-digit change would
    // already count as a difference in the results. Reading goes through each sheet's own unit
    // layer, so it tests the kept feet as well as the texts.
    for (const CurveField& f : CurveFields()) {
        if (IsLength(f.quantity)) {
            EXPECT_EQ(opened.curveUnits.Read(f, opened.texts[&f]), sheet.curveUnits.Read(f, sheet.texts[&f])) << f.key;
        }
    }
    for (const DipField& f : DipFields()) {
        if (IsLength(f.quantity)) {
            EXPECT_EQ(opened.dipUnits.Read(f, opened.texts[&f]), sheet.dipUnits.Read(f, sheet.texts[&f])) << f.key;
        }
    }
}

// Saved after a switch of units and reopened, the sheet switches back to the
// very texts it showed before, as it would have without the file.
TEST_P(DesignFileOfExample, SwitchesBackAfterReopening)
{
    const WorkedExample& example = GetParam();
    const UnitSystem other = example.units == UnitSystem::Metric ? UnitSystem::UsCustomary : UnitSystem::Metric;
    Sheet sheet(example.units);
    sheet.Run(example);
    // Copied before the switch, since Switch overwrites the length texts in place.
    const std::map<const Field*, std::string> before = sheet.texts;
    sheet.Switch(other);

    Sheet opened = Sheet::Opened(Read(WriteDesignFile(sheet.Saved())));
    // The reopened sheet must first show the converted texts. Only then does switching back test
    // the kept feet: 30 ft shown as 9.14 m would read as about 29.987 ft from the text alone.
    EXPECT_EQ(opened.texts, sheet.texts);
    opened.Switch(example.units);
    for (const auto& [field, text] : before)
        EXPECT_EQ(opened.texts[field], text) << field->key;
}

// gtest builds the test names from these, so each example's name must be unique, not empty, and
// made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, DesignFileOfExample, testing::ValuesIn(AllExamples()),
                         [](const testing::TestParamInfo<WorkedExample>& info) { return std::string(info.param.name); });

// Only the curve's action is run, so the dip's boxes still hold their default texts.
DesignState FirstCurve()
{
    Sheet sheet(UnitSystem::UsCustomary);
    sheet.Run(FindWorkedExample("tractor_trailer"));
    return sheet.Saved();
}

// A metric sheet after both calculators' Apply, the dip's in Existing
// Dip/Clearance Checking, which runs the check.
DesignState ExistingDip()
{
    // Both runs share one sheet, so the saved design holds a last Apply for each calculator and,
    // from the dip's, a last check. The curve goes first, which leaves the page on "dip".
    Sheet sheet(UnitSystem::Metric);
    sheet.Run(FindWorkedExample("metric_tractor_trailer"));
    sheet.Run(FindWorkedExample("metric_existing_dip_bottoming_out"));
    return sheet.Saved();
}

// Puts each value in the three places a design stores a number: a result, an input and a box's
// kept feet. The file must give it back unchanged and be written the same way again.
TEST(DesignFile, KeepsNumbersToTheBit)
{
    // These are the values a number writer easily loses: negative zero, integers past 64 bits
    // (18446744073709551615.0 rounds to 2^64), the smallest and largest positive doubles, and the
    // infinities and NaN. JSON has no number for the last ones, so the file holds them as the
    // texts "inf", "-inf" and "nan".
    const double values[] = {-0.0, 0.1, 1e20, 1e19, 18446744073709551615.0, 5e-324, 1.7976931348623157e308,
                             -254.64790894703253, std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), std::nan("")};
    for (double value : values) {
        DesignState state = FirstCurve();
        state.curve.lastApply->results[1].value = value;
        // The input must be one that takes any double. The first, "foresight", would not do, as
        // the reader accepts only whole numbers of 32 bits for it.
        state.curve.lastApply->inputs[2].value = value;
        state.curve.boxes["radius"].kept->value = value;
        const std::string file = WriteDesignFile(state);
        const DesignState read = Read(file);
        // With NaN this holds only if the design's equality counts two NaNs as equal, which the
        // built-in == for doubles does not.
        EXPECT_TRUE(read == state) << value;
        // Checked apart from the equality above, because -0.0 == 0.0 is true and a lost sign would
        // otherwise go unseen.
        EXPECT_EQ(std::signbit(read.curve.lastApply->results[1].value.value()), std::signbit(value)) << value;
        EXPECT_EQ(WriteDesignFile(read), file) << value;
    }
}

// The order of keys and the layout are part of the format here, so the test looks at the raw text
// instead of parsing it.
TEST(DesignFile, WritesEveryPartOnceInOneOrder)
{
    const std::string file = WriteDesignFile(ExistingDip());
    // The keys a reader looks for first come first.
    EXPECT_EQ(file.rfind("{\n  \"format\": \"trelvik-design\",\n  \"version\": 1,\n  \"unit_system\": \"metric\",", 0), 0u);
    EXPECT_EQ(file.back(), '\n');
    for (const char* part : {"\"title_block\"", "\"curve\": {", "\"dip\": {", "\"last_check\"", "\"inside_apply\": true"}) {
        // The second search starts one character after the first match, so anything it finds is a
        // repeat. The "inside_apply" part shows that the check came from an Apply and not from a
        // Check of its own.
        const std::size_t at = file.find(part);
        EXPECT_NE(at, std::string::npos) << part;
        EXPECT_EQ(file.find(part, at + 1), std::string::npos) << part;
    }
    // The converted chord keeps the feet it was typed as.
    EXPECT_NE(file.find("\"chord_length\": {\n        \"text\": \"9.14\",\n        \"kept\": {\n          \"shown\": "
                        "\"9.14\",\n          \"feet\": \"29.986876640419947\"\n"),
              std::string::npos)
        << file;
}

// The documentation's example is a file as this version writes it.
TEST(DesignFile, ReadsTheDocumentedExample)
{
    // If the document cannot be opened, the text stays empty and the search for the opening fence
    // fails the test.
    std::ifstream doc(TRELVIK_DESIGN_FILE_DOC);
    const std::string text((std::istreambuf_iterator<char>(doc)), std::istreambuf_iterator<char>());
    const std::size_t begin = text.find("```json\n");
    ASSERT_NE(begin, std::string::npos);
    const std::size_t end = text.find("\n```\n", begin);
    // The 8 skips the opening fence, which is three backticks, "json" and a line feed. The end is
    // taken one further, so that the example keeps the final line feed that WriteDesignFile puts
    // at the end of a file.
    const std::string example = text.substr(begin + 8, end + 1 - (begin + 8));
    const DesignState state = Read(example);
    EXPECT_EQ(WriteDesignFile(state), example);
    EXPECT_EQ(DesignDifferences(state, kFile), "");
    EXPECT_EQ(state.curve.piStation.text, "10+00");
}

// ---- The stored results against this version's

struct Tampering {
    // More than a label: the test looks for "dip" or "check" in it to pick the design to start
    // from. A new curve case must avoid both words, and a new dip case must hold one of them.
    const char* name;
    std::function<void(DesignState&)> change;
    std::vector<std::string> said;  // what the message must hold
};

// Changes a stored record, passes it through a file and looks at the message. Each case starts
// from a design whose results agree, so whatever is reported comes from its change.
TEST(DesignDifferences, SaysInOneMessageWhatDiffers)
{
    // Returns a reference so that a case can change the record in place. An unknown key throws, so
    // a misspelt one fails the test instead of leaving the design as it was.
    const auto result = [](ActionRecord& record, const char* key) -> ActionRecord::Result& {
        for (ActionRecord::Result& r : record.results) {
            if (r.key == key)
                return r;
        }
        throw std::logic_error(key);
    };
    // The expected digits follow the size of the difference. In the first case the two radii are
    // neighbouring doubles, 2^-45 or about 2.8e-14 apart, so all digits must be shown, while 3.5
    // against 3.6 needs one decimal. Where only the text changes, as in 254.60, the message quotes
    // both spellings.
    const std::vector<Tampering> cases = {
        {"a value in its last digit",
         [&](DesignState& s) { result(*s.curve.lastApply, "radius").value = 254.64779981117866; },
         {"Curve, Apply: Radius of the curve is 254.64779981117863 ft here, 254.64779981117866 ft in the file."}},
        {"a rounded text",
         [&](DesignState& s) {
             // Text and value change together, so that the record stays consistent and differs
             // only in its result.
             ActionRecord::Result& r = result(*s.curve.lastApply, "off_tracking");
             r.text = "3.6 ft";
             r.value = 3.6;
         },
         {"Off-tracking is 3.5 ft here, 3.6 ft in the file"}},
        {"the same number written otherwise",
         [&](DesignState& s) { result(*s.curve.lastApply, "radius").text = "254.60 ft"; },
         {"Radius of the curve is written \"254.6 ft\" here, \"254.60 ft\" in the file"}},
        {"a result this version computes and the file lacks",
         [&](DesignState& s) { result(*s.curve.lastApply, "max_lane_width").value.reset(); },
         {"Maximum lane width is 15.5 ft here, not computed in the file"}},
        {"the messages", [](DesignState& s) { s.curve.lastApply->messages.push_back("Something else."); },
         {"Curve, Apply: its messages are not the file's."}},
        {"the metric dip, in metres",
         [&](DesignState& s) {
             // The record holds feet even on a metric sheet, and only the message converts: 3.0 ft
             // is 0.9144 m, said as 0.91 m.
             ActionRecord::Result& r = result(*s.dip.lastApply, "cut_depth");
             r.text = "3.0 ft";
             r.value = 3.0;
         },
         {"Dip, Apply: Cut depth is 1.10 m here, 0.91 m in the file."}},
        {"the check's clearance, in millimetres",
         [&](DesignState& s) {
             // The value is in feet: 0.1 ft is 1.2 in or 30.48 mm, which the message rounds to 30
             // mm.
             ActionRecord::Result& r = result(*s.dip.lastCheck, "min_clearance");
             r.text = "1.2";
             r.value = 0.1;
         },
         {"Dip, Check: Minimum clearance is -112 mm here, 30 mm in the file."}},
    };
    for (const Tampering& c : cases) {
        DesignState state = std::string(c.name).find("dip") != std::string::npos ||
                                    std::string(c.name).find("check") != std::string::npos
                                ? ExistingDip()
                                : FirstCurve();
        // Without this, a difference already in the untouched design could pass for the one the
        // case makes.
        ASSERT_EQ(DesignDifferences(state, kFile), "") << c.name;
        c.change(state);
        // Through the file, as it is opened.
        const std::string said = DesignDifferences(Read(WriteDesignFile(state)), kFile);
        EXPECT_EQ(said.rfind(kFile + ": its results were computed by another version of Trelvik and differ", 0), 0u)
            << c.name << ": " << said;
        EXPECT_EQ(said.find('\n'), std::string::npos) << c.name;
        for (const std::string& part : c.said)
            EXPECT_NE(said.find(part), std::string::npos) << c.name << ": " << said;
    }
}

// The last check and the last Apply may come from different runs. The check has to be recomputed
// from the inputs in its own record, not from those of the Apply beside it.
TEST(DesignDifferences, RunsAnApplysCheckAgainOnItsOwnInputs)
{
    // A later Apply in another mode keeps the check of Existing Dip's Apply.
    DesignState state = ExistingDip();
    Sheet sheet = Sheet::Opened(state);
    sheet.Run(FindWorkedExample("metric_ideal_defaults"));
    DesignState later = sheet.Saved();
    // Puts the earlier check back whatever the second run left there, so the design pairs an Ideal
    // Design Apply with a check from Existing Dip.
    later.dip.lastCheck = state.dip.lastCheck;
    EXPECT_EQ(DesignDifferences(later, kFile), "");
    // A changed result must be noticed. Otherwise the empty message above could also mean that the
    // check was skipped.
    later.dip.lastCheck->results[0].value = 1.0;
    EXPECT_NE(DesignDifferences(later, kFile).find("Dip, Check: Minimum clearance"), std::string::npos);
}

// ---- Files refused

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // Only the first match is replaced, so a pattern must first occur where the case means it. It
    // works on the raw text for what the JSON library cannot hold or write: keys given twice, NaN,
    // numbers past a double, and bytes that are not UTF-8.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

struct Hostile {
    const char* name;
    // A std::string and not a char pointer, since some cases contain zero bytes and are built with
    // an explicit length.
    std::string text;
    const char* said;
};

// Each case must be refused with the message for its own fault, so all else in the text has to be
// valid up to that point. The loop at the end also holds the messages to one common form.
TEST(DesignFile, RefusesWhatIsNoDesignWithOneMessage)
{
    // This design has both Applies, a check and a box with kept feet, so the cases have every part
    // they need to change.
    const DesignState state = ExistingDip();
    const std::string good = WriteDesignFile(state);
    // The good file with a part changed.
    const auto edited = [&](const std::function<void(nlohmann::ordered_json&)>& change) {
        // Parsed afresh for each case, so changes do not add up. The ordered type keeps the keys
        // in file order, where the library's plain type would sort them.
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(good);
        change(json);
        return json.dump(2);
    };
    // WriteDesignFile writes a design that lacks a box, so this file can be made without editing
    // text. It is the reader that insists on the full set.
    DesignState noRadius = state;
    noRadius.curve.boxes.erase("radius");
    // Nothing is closed, so these texts are also cut short, yet the depth must be what is
    // reported. At 5 bytes a level the objects take 500,000 bytes, below the limit of 1,048,576,
    // so the size check does not catch them first.
    const std::string deepArrays(100000, '[');
    std::string deepObjects;
    for (int i = 0; i < 100000; ++i)
        deepObjects += "{\"a\":";
    // Several cases stand just past a limit: blanks fill a file to one byte over the maximum, 101
    // messages exceed 100, and 4294967296 is 2^32. Version 1e300 must count as newer without being
    // forced into an integer. Among the bytes, C0 AF is a two-byte "/", ED A0 80 would be the
    // surrogate U+D800, and F4 90 80 80 would be U+110000.
    const std::vector<Hostile> cases = {
        {"100 MB", std::string(100 * 1024 * 1024, ' ') + good, "too large for a design file, which is at most 1024 KiB"},
        {"one byte too many", good + std::string(kMostDesignFileBytes - good.size() + 1, ' '), "too large"},
        {"depth 100000 of lists", deepArrays, "nested deeper than 16 levels"},
        {"depth 100000 of objects", deepObjects, "nested deeper than 16 levels"},
        {"empty", "", "the file is empty"},
        {"blanks", " \n\t ", "the file is empty"},
        {"plain text", "Forest road 12\n", "not a Trelvik design file: it is not JSON (line 1, column 1)"},
        {"a list", "[1, 2]", "not a Trelvik design file: it holds a list, not a design"},
        {"a vehicle file", "{\"format\": \"trelvik-vehicles\", \"version\": 1, \"vehicles\": []}",
         "not a Trelvik design file: its format is \"trelvik-vehicles\", not \"trelvik-design\""},
        {"no format", "{\"version\": 1}", "not a Trelvik design file: it has no \"format\""},
        {"a PNG", std::string("\x89PNG\r\n\x1a\n", 8), "not UTF-8 text: byte 1"},
        {"newer version", edited([](auto& j) { j["version"] = 2; }),
         "made by a newer version of Trelvik: it is a design file of version 2, and this version reads version 1"},
        {"a far newer version", Replaced(good, "\"version\": 1", "\"version\": 1e300"), "made by a newer version"},
        {"version 0", edited([](auto& j) { j["version"] = 0; }), "version 0 is no version of a design file"},
        {"version as a text", edited([](auto& j) { j["version"] = "1"; }), "version must be a whole number, not a text"},
        {"version 1.5", edited([](auto& j) { j["version"] = 1.5; }), "version must be a whole number"},
        {"no version", edited([](auto& j) { j.erase("version"); }), "the design has no \"version\""},
        {"a box's text a number", edited([](auto& j) { j["dip"]["boxes"]["chord_length"]["text"] = 9.14; }),
         "dip.boxes.chord_length.text must be a text, not a number"},
        {"a box a text", edited([](auto& j) { j["curve"]["boxes"]["radius"] = "77.62 m"; }),
         "curve.boxes.radius must be an object, not a text"},
        {"shown a text", edited([](auto& j) { j["dip"]["shown"] = "yes"; }), "dip.shown must be true or false, not a text"},
        {"the title block a list", edited([](auto& j) { j["title_block"] = nlohmann::ordered_json::array(); }),
         "title_block must be an object, not a list"},
        {"the inputs an object", edited([](auto& j) { j["curve"]["last_apply"]["inputs"] = nlohmann::ordered_json::object(); }),
         "curve.last_apply.inputs must be a list, not an object"},
        {"a message a number", edited([](auto& j) { j["dip"]["last_apply"]["messages"][0] = 1; }),
         "dip.last_apply.messages[0] must be a text, not a number"},
        {"a null", edited([](auto& j) { j["curve"]["site"] = nullptr; }), "curve.site must be a text, not null"},
        {"a value of NaN", Replaced(good, "\"value\": 90", "\"value\": NaN"), "it is not JSON (line"},
        {"a value of 1e999", Replaced(good, "\"value\": 90", "\"value\": 1e999"), "a number too large for a double (line"},
        {"a value of -1e999", Replaced(good, "\"value\": 90", "\"value\": -1e999"), "a number too large for a double"},
        {"a value as a text", edited([](auto& j) { j["curve"]["last_apply"]["inputs"][0]["value"] = "1e999"; }),
         "curve.last_apply.inputs[0].value must be a number (or \"inf\", \"-inf\", \"nan\"), not \"1e999\""},
        {"an azimuth of decimals", edited([](auto& j) { j["curve"]["last_apply"]["inputs"][0]["value"] = 90.5; }),
         "curve.last_apply.inputs[0].value must be a whole number of 32 bits for \"foresight\""},
        {"an azimuth past 32 bits", edited([](auto& j) { j["curve"]["last_apply"]["inputs"][0]["value"] = 4294967296; }),
         "must be a whole number of 32 bits"},
        {"no such button", edited([](auto& j) { j["dip"]["last_apply"]["inputs"][0]["value"] = 4; }),
         "dip.last_apply.inputs[0].value is no button of \"mode\""},
        {"no such vehicle", edited([](auto& j) { j["curve"]["vehicle"] = "bicycle"; }),
         "curve.vehicle is \"bicycle\", not one of \"tractor-trailer\", \"stinger\""},
        {"no such units", edited([](auto& j) { j["unit_system"] = "imperial"; }),
         "unit_system is \"imperial\", not \"us\" or \"metric\""},
        {"no such page", edited([](auto& j) { j["page"] = "road"; }), "page is \"road\", which is no page of the sheet"},
        {"a key this version does not know", edited([](auto& j) { j["survey"] = nlohmann::ordered_json::object(); }),
         "the design holds \"survey\", which a design file of version 1 does not have"},
        {"a road that is not one", edited([](auto& j) { j["road"] = nlohmann::ordered_json::object(); }),
         "road has no \"source\""},
        {"a box no calculator has", edited([](auto& j) { j["curve"]["boxes"]["grade2"] = {{"text", ""}}; }),
         "curve.boxes holds \"grade2\", which is no box of this calculator"},
        {"a dip box among the curve's", edited([](auto& j) { j["curve"]["boxes"]["cut_depth"] = {{"text", ""}}; }),
         "curve.boxes holds \"cut_depth\", which is no box of this calculator"},
        {"a box missing", WriteDesignFile(noRadius), "curve.boxes has no \"radius\""},
        {"feet kept for a grade",
         edited([](auto& j) { j["dip"]["boxes"]["approach_grade"]["kept"] = {{"shown", "10"}, {"feet", "10"}}; }),
         "dip.boxes.approach_grade.kept is for a length box only"},
        {"kept without its feet", edited([](auto& j) { j["dip"]["boxes"]["chord_length"]["kept"].erase("feet"); }),
         "dip.boxes.chord_length.kept has no \"feet\""},
        {"no unit system", edited([](auto& j) { j.erase("unit_system"); }), "the design has no \"unit_system\""},
        {"inside_apply in an Apply", edited([](auto& j) { j["dip"]["last_apply"]["inside_apply"] = true; }),
         "dip.last_apply holds \"inside_apply\", which a design file of version 1 does not have"},
        {"a duplicate key", Replaced(good, "\"page\"", "\"format\": \"trelvik-design\", \"page\""),
         "\"format\" given twice in one object"},
        {"a duplicate box", Replaced(good, "\"radius\": {", "\"length1\": {\"text\": \"0\"}, \"radius\": {"),
         "\"length1\" given twice in one object"},
        {"an input given twice", Replaced(good, "\"key\": \"backsight\"", "\"key\": \"foresight\""),
         "curve.last_apply.inputs gives \"foresight\" twice"},
        {"a result that is an input", Replaced(good, "\"key\": \"radius\"", "\"key\": \"length1\""),
         "curve.last_apply.results[1].key is \"length1\", which is no result of this calculator"},
        {"a text too long", edited([](auto& j) { j["title_block"]["road"] = std::string(40000, 'x'); }),
         "a text longer than 32767 bytes"},
        {"a key too long", edited([](auto& j) { j[std::string(40000, 'k')] = 1; }), "a key longer than 32767 bytes"},
        {"too many messages",
         edited([](auto& j) { j["curve"]["last_apply"]["messages"] = std::vector<std::string>(101, "m"); }),
         "curve.last_apply.messages holds more than 100 messages"},
        {"UTF-16", std::string("\xFF\xFE{\0\"\0", 6), "in UTF-16; a design file is in UTF-8"},
        {"a byte order mark inside", Replaced(good, "\"page\"", "\xEF\xBB\xBF\"page\""), "it is not JSON (line"},
        {"a lone 0xFF in a text", Replaced(good, "\"road\": \"\"", "\"road\": \"a\xFF\""), "not UTF-8 text: byte"},
        {"an overlong slash", Replaced(good, "\"road\": \"\"", "\"road\": \"\xC0\xAF\""), "not UTF-8 text"},
        {"a surrogate", Replaced(good, "\"road\": \"\"", "\"road\": \"\xED\xA0\x80\""), "not UTF-8 text"},
        {"a lone continuation byte", Replaced(good, "\"road\": \"\"", "\"road\": \"\x80\""), "not UTF-8 text"},
        {"past U+10FFFF", Replaced(good, "\"road\": \"\"", "\"road\": \"\xF4\x90\x80\x80\""), "not UTF-8 text"},
        {"text after the design", good + "{}", "it is not JSON (line"},
        {"a comment", "// a design\n" + good, "it is not JSON (line 1, column 1)"},
    };
    for (const Hostile& c : cases) {
        const DesignFileRead read = ReadDesignFile(c.text, kFile);
        EXPECT_FALSE(read.Read()) << c.name;
        const std::string& said = read.error;
        // With a start position of 0, rfind can match only at the beginning, so this asks whether
        // the message starts with the file's name.
        EXPECT_EQ(said.rfind(kFile + ": ", 0), 0u) << c.name << ": " << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.name << ": " << said;
        EXPECT_EQ(said.find('\n'), std::string::npos) << c.name << ": " << said;
        EXPECT_EQ(said.back(), '.') << c.name;
        // Keeps a message short whatever the file holds; the key of 40,000 bytes, for one, must
        // not be quoted in full.
        EXPECT_LT(said.size(), 300u) << c.name;
    }
}

// A mark is accepted at the very start only. The same three bytes further in are refused, as a
// case above checks.
TEST(DesignFile, ReadsAfterAByteOrderMark)
{
    const DesignState state = ExistingDip();
    EXPECT_TRUE(Read("\xEF\xBB\xBF" + WriteDesignFile(state)) == state);
}

// Cut anywhere, inside a character too, a file is refused as cut short.
TEST(DesignFile, RefusesAFileCutAtEveryByte)
{
    DesignState state = FirstCurve();
    // Ø takes two bytes in UTF-8 and the dash three, so some of the cuts below fall inside a
    // character. Those must be reported as a cut and not as bad UTF-8.
    state.titleBlock.road = "Vej Ø — 1";
    const std::string file = WriteDesignFile(state);
    // Every prefix is read from its start, so the work grows with the square of the size: 10,000
    // bytes already mean up to about 50 million bytes read.
    ASSERT_LT(file.size(), 10000u);
    // Starts at 1 because an empty text has its own message. The longest prefix lacks the closing
    // brace and the line feed; one byte more would be a complete design, which is tested after the
    // loop.
    for (std::size_t size = 1; size + 1 < file.size(); ++size) {
        const DesignFileRead read = ReadDesignFile(std::string_view(file).substr(0, size), kFile);
        ASSERT_FALSE(read.Read()) << size;
        ASSERT_EQ(read.error, kFile + ": the file is cut short: it ends before the design does.") << size;
    }
    // Without its last line feed it is the same design.
    EXPECT_TRUE(Read(file.substr(0, file.size() - 1)) == state);
}

// ---- Reading a file from disk

class InputFile : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        m_folder = std::filesystem::temp_directory_path() /
                   ("trelvik-input-" + std::to_string(::getpid()) + "-" +
                    testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
    }
    // gtest calls this after a failed ASSERT too, so the folder does not stay behind.
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::filesystem::path m_folder;
};

TEST_F(InputFile, ReadsAtMostOneByteMoreThanAsked)
{
    const std::string path = m_folder / "big.trelvik";
    // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
    // before the file is read.
    std::ofstream(path) << std::string(5000, 'x');
    std::string bytes, why;
    ASSERT_TRUE(ReadInputFile(path, 100, bytes, why)) << why;
    // The read succeeds even though the file is over the limit. The one extra byte tells the
    // caller that the file is too long, without all 5000 bytes being loaded.
    EXPECT_EQ(bytes.size(), 101u);
    ASSERT_TRUE(ReadInputFile(path, 10000, bytes, why)) << why;
    // The same string is used again, so this also shows that a read replaces what it held and does
    // not add to it.
    EXPECT_EQ(bytes, std::string(5000, 'x'));
}

TEST_F(InputFile, RefusesWhatIsNoRegularFileAtOnce)
{
    const std::string fifo = m_folder / "pipe.trelvik";
    // Opening a pipe for reading normally blocks until someone opens it for writing, so a plain
    // open would hang the test here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string bytes, why;
    EXPECT_FALSE(ReadInputFile(fifo, 100, bytes, why));  // no writer: it must not wait for one
    EXPECT_EQ(why, "it is not a regular file");
    EXPECT_FALSE(ReadInputFile(m_folder, 100, bytes, why));
    EXPECT_EQ(why, "it is a folder, not a file");
    EXPECT_FALSE(ReadInputFile(m_folder / "none.trelvik", 100, bytes, why));
    // This is the system's own wording for a missing file, while the two reasons above are the
    // reader's.
    EXPECT_EQ(why, "No such file or directory");
}

}  // namespace
