/*
 * Checks the shipped list of design vehicles, the JSON text that carries vehicles in and out, and
 * the catalogue that keeps a user's own vehicles beside the library. The tests build small JSON
 * texts, pass them through ReadVehicleFile or VehicleCatalogue::Import, and compare what comes out
 * field by field. Unacceptable texts take both paths, so a refused read and a refused import have
 * to give the same message and leave earlier vehicles alone. A test that needs a catalogue makes
 * its own, so no changes carry over from one to the next.
 */
#include "core/vehicles/design_vehicles.h"

#include "core/curve/curve_record.h"
#include "core/curve/swept_path.h"
#include "recording_sink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Vehicle lengths are held in feet, so metric figures are divided by this: 3.8 / 0.3048 is about
// 12.47 ft.
constexpr double kFoot = 0.3048;  // m

// Pastes its argument unparsed into the list, so a caller can also pass several objects joined by
// commas, or text that is deliberately not JSON.
std::string OneVehicleFile(const std::string& vehicle)
{
    return R"({"format": "trelvik-vehicles", "version": 1, "vehicles": [)" + vehicle + "]}";
}

// No unit is given, and the tests expect the three numbers back unchanged, as feet.
const std::string kOwnTruck =
    R"({"name": "Own log truck", "type": "stinger", "length1": 21, "length2": 6, "length3": 32})";

TEST(VehicleLibrary, ShipsThePublishedVehiclesAndNoOthers)
{
    const std::vector<DesignVehicle>& library = LibraryVehicles();
    struct Expected {
        const char* name;
        DesignVehicleType type;
        double length1, length2, length3;  // ft
    };
    // Rows are compared with the library by index, so the order counts as well as the content.
    // Lengths a type does not use are expected to be 0: length3 for a tractor-trailer, and all
    // three for the dip-check vehicle.
    const Expected expected[] = {
        {"WB-62", DesignVehicleType::TractorTrailer, 19.5, 41.0, 0},
        {"WB-67", DesignVehicleType::TractorTrailer, 19.5, 45.5, 0},
        {"WB-12", DesignVehicleType::TractorTrailer, 3.8 / kFoot, 8.4 / kFoot, 0},
        {"WB-15", DesignVehicleType::TractorTrailer, 4.5 / kFoot, 10.8 / kFoot, 0},
        {"WB-19 (2001/2004)", DesignVehicleType::TractorTrailer, 6.6 / kFoot, 12.3 / kFoot, 0},
        {"Design low-clearance vehicle", DesignVehicleType::DipCheck, 0, 0, 0},
        {"Example stinger-type log truck", DesignVehicleType::Stinger, 20, 5, 30},
    };
    // A different count has to stop the test here, because the loop runs over the library's size
    // and would index past this table.
    ASSERT_EQ(library.size(), std::size(expected));
    for (std::size_t i = 0; i < library.size(); ++i) {
        const DesignVehicle& v = library[i];
        EXPECT_EQ(v.name, expected[i].name);
        EXPECT_EQ(v.type, expected[i].type) << v.name;
        // The tolerance leaves room for rounding in the last digits of the metric quotients.
        EXPECT_NEAR(v.length1, expected[i].length1, 1e-12) << v.name;
        EXPECT_NEAR(v.length2, expected[i].length2, 1e-12) << v.name;
        EXPECT_NEAR(v.length3, expected[i].length3, 1e-12) << v.name;
        EXPECT_FALSE(v.source.empty()) << v.name;
        EXPECT_FALSE(v.own);
        // VehicleProblem returns a text that is empty when nothing is wrong, so the shipped
        // vehicles are held to the same check.
        EXPECT_TRUE(VehicleProblem(v).empty()) << v.name;
        if (v.ForCurve())
            EXPECT_FALSE(v.Measures("length1").empty()) << v.name;
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        // The flag has to be true exactly when the name begins with "Example", as only the last
        // row does.
        EXPECT_EQ(v.example, v.name.rfind("Example", 0) == 0) << v.name;
    }
    // The dip-check vehicle is the sixth row of the table above; a new order in the library has to
    // change this index too.
    const DesignVehicle& lowClearance = library[5];
    // An assertion rather than an expectation, because the next lines dereference the two dip
    // values.
    ASSERT_TRUE(lowClearance.ForDipCheck());
    EXPECT_DOUBLE_EQ(*lowClearance.dipLength, 36.0);
    // The clearance is held in feet as well: 5 in is 5 / 12, about 0.417 ft.
    EXPECT_DOUBLE_EQ(*lowClearance.dipClearance, 5.0 / 12.0);
    EXPECT_FALSE(lowClearance.ForCurve());
    EXPECT_FALSE(lowClearance.CurveVehicleType());
    EXPECT_NE(LibraryFileText().find("\"WB-67\""), std::string_view::npos);
}

// A library vehicle typed into the curve page's boxes gives the effective
// length the simulation drives.
TEST(VehicleLibrary, CurveVehiclesGiveTheBoxesEffectiveLength)
{
    for (const DesignVehicle& v : LibraryVehicles()) {
        // A vehicle that is not for curves has no curve vehicle type, so it must be skipped before
        // CurveVehicleType is dereferenced below.
        if (!v.ForCurve())
            continue;
        CurveRecord record;
        record.m_foresightAzimuth = 90;
        record.m_backsightAzimuth = 315;
        record.m_curveLength = 200;
        record.m_vehicleType = *v.CurveVehicleType();
        record.m_length1 = v.length1;
        record.m_length2 = v.length2;
        record.m_length3 = v.length3;
        RecordingSink messages;
        record.ComputeCurve(messages);
        const VehicleTrain train = TrainFromLengths(record.m_vehicleType, v.length1, v.length2, v.length3);
        // The train gives the square of its effective length, so the root is taken before it is
        // compared with the record's value.
        EXPECT_NEAR(std::sqrt(train.EffectiveLengthSquared()), *record.m_effectiveLengthValue, 1e-9) << v.name;
    }
}

TEST(VehicleFile, WritesWhatItReadsBack)
{
    // One vehicle comes in by Import and the other by Add, so the export has to cover both ways
    // into the catalogue.
    VehicleCatalogue catalogue;
    ASSERT_EQ(catalogue.Import(OneVehicleFile(kOwnTruck), "mine.json", false).result,
              VehicleCatalogue::Result::Done);
    DesignVehicle low;
    low.name = "Lowboy (my fleet)";
    low.type = DesignVehicleType::DipCheck;
    low.dipLength = 42;
    // In feet, like the lengths: 0.75 ft is 9 in, the figure a file in inches has to carry to give
    // 0.75 back.
    low.dipClearance = 0.75;
    low.note = "measured in the yard";
    ASSERT_EQ(catalogue.Add(low).result, VehicleCatalogue::Result::Done);

    const std::string text = catalogue.ExportOwn();
    // The second argument is the name that error messages begin with; the content to read is the
    // first.
    const VehicleFileRead read = ReadVehicleFile(text, "export.json");
    ASSERT_TRUE(read.ok) << read.error;
    // The entries are indexed below, so the count is asserted first. They come back in the order
    // they were added, the imported truck before the lowboy.
    ASSERT_EQ(read.vehicles.size(), 2u);
    EXPECT_EQ(read.vehicles[0].name, "Own log truck");
    EXPECT_EQ(read.vehicles[0].type, DesignVehicleType::Stinger);
    EXPECT_EQ(read.vehicles[0].length3, 32);
    EXPECT_EQ(read.vehicles[1].name, "Lowboy (my fleet)");
    EXPECT_DOUBLE_EQ(*read.vehicles[1].dipClearance, 0.75);
    EXPECT_EQ(read.vehicles[1].note, "measured in the yard");
    // The library's own file reads back the same through the writer.
    const VehicleFileRead again = ReadVehicleFile(WriteVehicleFile(LibraryVehicles()), "library.json");
    ASSERT_TRUE(again.ok) << again.error;
    ASSERT_EQ(again.vehicles.size(), LibraryVehicles().size());
    // Metric library lengths such as 12.3 / 0.3048 have no short form in feet, so this also shows
    // that enough digits are written. EXPECT_DOUBLE_EQ allows a difference of four units in the
    // last place.
    for (std::size_t i = 0; i < again.vehicles.size(); ++i) {
        EXPECT_EQ(again.vehicles[i].name, LibraryVehicles()[i].name);
        EXPECT_DOUBLE_EQ(again.vehicles[i].length1, LibraryVehicles()[i].length1);
        EXPECT_EQ(again.vehicles[i].source, LibraryVehicles()[i].source);
    }
}

// A file in metres and millimetres is read by dividing by the exact size of
// a foot, as the boxes read what is typed: never by a rounded factor or a
// multiplied reciprocal.
TEST(VehicleFile, ReadsMetresAndMillimetresAsTheBoxesDo)
{
    // One vehicle carries both curve lengths and dip measures, so both units are put to use:
    // "unit" governs the three lengths and the dip length, "small_unit" only the clearance.
    const VehicleFileRead read = ReadVehicleFile(
        OneVehicleFile(R"({"name": "Metric truck", "type": "stinger", "unit": "m", "small_unit": "mm",
                           "length1": 6.1, "length2": 1.52, "length3": 9.75, "dip_length": 12.19, "dip_clearance": 152})"),
        "metric.json");
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.vehicles.size(), 1u);
    const DesignVehicle& v = read.vehicles[0];
    // Exact equality is intended. Multiplying by 1 / 0.3048 rounds twice and can end one bit away
    // from 6.1 / 0.3048, which EXPECT_EQ would report.
    EXPECT_EQ(v.length1, 6.1 / 0.3048);
    EXPECT_EQ(v.length2, 1.52 / 0.3048);
    EXPECT_EQ(v.length3, 9.75 / 0.3048);
    EXPECT_EQ(*v.dipLength, 12.19 / 0.3048);
    // Millimetres are divided by 304.8 in a single step: 152 / 304.8 is about 0.499 ft.
    EXPECT_EQ(*v.dipClearance, 152 / 304.8);
    // Written back in feet and inches.
    const std::string written = WriteVehicleFile({v});
    EXPECT_NE(written.find("\"unit\": \"ft\""), std::string::npos) << written;
    // The second reading goes through inches, about 5.98 for this clearance, so the last check
    // allows for rounding where the first reading had to be exact.
    const VehicleFileRead again = ReadVehicleFile(written, "again.json");
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_DOUBLE_EQ(*again.vehicles[0].dipClearance, 152 / 304.8);
}

// One text that must be refused, with a fragment its message has to contain. The name also becomes
// part of the test's name, so it has to be unique and made of letters, digits and underscores.
struct Hostile {
    const char* name;
    std::string text;
    const char* says;  // what the message names
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it the
// output would show the raw bytes of the struct.
void PrintTo(const Hostile& c, std::ostream* os) { *os << c.name; }

// The brackets balance, Nested(3) being "[[[]]]", so the text is valid JSON and only its depth can
// be the reason to refuse it.
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

class HostileFiles : public testing::TestWithParam<Hostile> {};

// Reads the text directly first, then imports it into a catalogue that already holds one vehicle,
// and requires the same message from both.
TEST_P(HostileFiles, AreRefusedWholeWithOneMessage)
{
    const Hostile& c = GetParam();
    const VehicleFileRead read = ReadVehicleFile(c.text, "vehicles.json");
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.vehicles.empty());
    EXPECT_EQ(read.error.rfind("vehicles.json: ", 0), 0u) << read.error;
    EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
    // The message has to stay on one line even when the text itself holds a line break, as in the
    // control character case.
    EXPECT_EQ(read.error.find('\n'), std::string::npos) << read.error;

    // An import changes no vehicle.
    VehicleCatalogue catalogue;
    ASSERT_EQ(catalogue.Import(OneVehicleFile(kOwnTruck), "mine.json", false).result,
              VehicleCatalogue::Result::Done);
    // Passing true agrees to replacements in advance, so the refusal cannot be a question about a
    // taken name.
    const VehicleCatalogue::Outcome outcome = catalogue.Import(c.text, "vehicles.json", true);
    EXPECT_EQ(outcome.result, VehicleCatalogue::Result::Refused);
    EXPECT_EQ(outcome.message, read.error);
    ASSERT_EQ(catalogue.OwnVehicles().size(), 1u);
    // 21 is the first length of kOwnTruck, so the earlier vehicle is still there with its own
    // figures.
    EXPECT_EQ(catalogue.OwnVehicles()[0].length1, 21);
}

// Half of a valid file starts correctly and then ends inside its content, which has to be reported
// differently from text that was never JSON.
std::string Truncated()
{
    const std::string_view library = LibraryFileText();
    return std::string(library.substr(0, library.size() / 2));
}

// The names T0, T1 and so on are distinct, so a long list can be refused only for its count and
// not for a repeated name.
std::string ManyVehicles(std::size_t count)
{
    std::string list;
    for (std::size_t i = 0; i < count; ++i)
        list += (i ? "," : "") + std::string(R"({"name": "T)") + std::to_string(i) +
                R"(", "type": "tractor-trailer", "length1": 15, "length2": 40})";
    return OneVehicleFile(list);
}

// Most rows depart from a good file in one respect. The 100 MB of blanks must be refused for size,
// not for being no JSON. Brackets inside a string do not count as nesting, so that row gets as far
// as the format check. 1e999 overflows and is refused as JSON, while 1e-999 becomes 0 and fails
// the length rule instead. 1001 vehicles and a clearance of 121 in are each one past their limit.
// "OWN LOG TRUCK " repeats kOwnTruck because names are compared without regard to case or outer
// blanks.
INSTANTIATE_TEST_SUITE_P(VehicleFile, HostileFiles,
    testing::Values(
        Hostile{"empty", "", "not JSON"},
        Hostile{"truncated", Truncated(), "cut short"},
        Hostile{"not_json", "name,type\nWB-62,tractor-trailer\n", "not JSON"},
        Hostile{"huge_100_MB", std::string(100u * 1024 * 1024, ' '), "larger than 1 MB"},
        Hostile{"nested_10000_deep", Nested(10000), "nested deeper than 8"},
        Hostile{"nested_in_a_string_is_fine_but_no_format", R"({"a": "[[[[[[[[[[[[[[[["})", "not a Trelvik vehicle file"},
        Hostile{"a_list", "[1, 2, 3]", "not a Trelvik vehicle file"},
        Hostile{"other_format", R"({"format": "trelvik-design", "version": 1, "vehicles": []})", "not a Trelvik"},
        Hostile{"version_2", R"({"format": "trelvik-vehicles", "version": 2, "vehicles": []})", "\"version\""},
        Hostile{"no_list", R"({"format": "trelvik-vehicles", "version": 1, "vehicles": {}})", "no \"vehicles\" list"},
        Hostile{"too_many", ManyVehicles(1001), "more than 1000"},
        Hostile{"length_as_text", OneVehicleFile(R"({"name": "A", "type": "stinger", "length1": "20", "length2": 5, "length3": 30})"),
                "vehicle 1 (\"A\"): \"length1\" is not a number"},
        Hostile{"name_as_number", OneVehicleFile(R"({"name": 7, "type": "stinger"})"), "\"name\" is not a text"},
        Hostile{"overflowing_number", OneVehicleFile(R"({"name": "A", "type": "stinger", "length1": 1e999, "length2": 5, "length3": 30})"),
                "not JSON"},
        Hostile{"nan_literal", OneVehicleFile(R"({"name": "A", "type": "stinger", "length1": NaN, "length2": 5, "length3": 30})"),
                "not JSON"},
        Hostile{"negative_length", OneVehicleFile(R"({"name": "A", "type": "tractor-trailer", "length1": -15, "length2": 40})"),
                "Length 1 must be above 0 ft"},
        Hostile{"zero_length", OneVehicleFile(R"({"name": "A", "type": "stinger", "length1": 20, "length2": 0, "length3": 30})"),
                "Length 2 must be above 0 ft"},
        Hostile{"underflow_to_zero", OneVehicleFile(R"({"name": "A", "type": "stinger", "length1": 1e-999, "length2": 5, "length3": 30})"),
                "Length 1 must be above 0 ft"},
        Hostile{"absurd_length", OneVehicleFile(R"({"name": "A", "type": "tractor-trailer", "length1": 15, "length2": 4e5})"),
                "at most 1000 ft"},
        Hostile{"missing_length", OneVehicleFile(R"({"name": "A", "type": "stinger", "length1": 20, "length2": 5})"),
                "has no \"length3\""},
        Hostile{"unknown_unit", OneVehicleFile(R"({"name": "A", "type": "stinger", "unit": "yd", "length1": 7, "length2": 2, "length3": 10})"),
                "vehicle 1 (\"A\"): \"unit\" is not \"ft\" or \"m\""},
        Hostile{"unknown_small_unit", OneVehicleFile(R"({"name": "A", "type": "dip-check", "small_unit": "cm", "dip_length": 30, "dip_clearance": 20})"),
                "vehicle 1 (\"A\"): \"small_unit\" is not \"in\" or \"mm\""},
        // Both units are read as texts before either is looked up.
        Hostile{"small_unit_as_number_beside_an_unknown_unit",
                OneVehicleFile(R"({"name": "A", "type": "dip-check", "unit": "yd", "small_unit": 5, "dip_length": 30, "dip_clearance": 20})"),
                "vehicle 1 (\"A\"): \"small_unit\" is not a text"},
        Hostile{"clearance_too_high", OneVehicleFile(R"({"name": "A", "type": "dip-check", "dip_length": 30, "dip_clearance": 121})"),
                "vehicle 1 (\"A\"): the clearance must be above 0 in and at most 120 in"},
        Hostile{"unknown_type", OneVehicleFile(R"({"name": "A", "type": "bicycle", "length1": 1, "length2": 1})"),
                "\"type\" is not"},
        Hostile{"dip_check_without_clearance", OneVehicleFile(R"({"name": "A", "type": "dip-check", "dip_length": 30})"),
                "needs its length and clearance"},
        Hostile{"empty_name", OneVehicleFile(R"({"name": "  ", "type": "tractor-trailer", "length1": 15, "length2": 40})"),
                "the name is empty"},
        Hostile{"control_character_in_name", OneVehicleFile(R"({"name": "A\nB", "type": "tractor-trailer", "length1": 15, "length2": 40})"),
                "control character"},
        Hostile{"duplicate_names", OneVehicleFile(kOwnTruck + "," + R"({"name": "OWN LOG TRUCK ", "type": "tractor-trailer", "length1": 15, "length2": 40})"),
                "names the vehicle \"OWN LOG TRUCK\" twice"}),
    [](const testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

TEST(VehicleCatalogue, KeepsOwnVehiclesBesideTheLibrary)
{
    VehicleCatalogue catalogue;
    const std::size_t library = LibraryVehicles().size();
    ASSERT_EQ(catalogue.Vehicles().size(), library);
    // Find ignores case and outer blanks, but the vehicle it returns keeps its stored spelling.
    ASSERT_NE(catalogue.Find("  wb-62 "), nullptr);
    EXPECT_EQ(catalogue.Find("wb-62")->name, "WB-62");
    EXPECT_EQ(catalogue.Find("WB-99"), nullptr);

    DesignVehicle truck;
    truck.name = "Mill truck";
    truck.type = DesignVehicleType::Stinger;
    truck.length1 = 20;
    truck.length2 = 5;
    truck.length3 = 30;
    ASSERT_EQ(catalogue.Add(truck).result, VehicleCatalogue::Result::Done);
    // The test does not set this flag on the truck, yet the stored vehicle must carry it.
    EXPECT_TRUE(catalogue.Find("MILL TRUCK")->own);

    // A name taken asks first; Replace is the answer yes.
    DesignVehicle longer = truck;
    // Differs from the stored name only in case, so it counts as the same vehicle.
    longer.name = "mill truck";
    longer.length3 = 35;
    const VehicleCatalogue::Outcome taken = catalogue.Add(longer);
    EXPECT_EQ(taken.result, VehicleCatalogue::Result::NameTaken);
    // The outcome lists the stored spelling, not that of the newcomer, so the question can name
    // the vehicle that would be lost.
    EXPECT_EQ(taken.taken, std::vector<std::string>{"Mill truck"});
    EXPECT_EQ(catalogue.Find("mill truck")->length3, 30);
    ASSERT_EQ(catalogue.Replace(longer).result, VehicleCatalogue::Result::Done);
    EXPECT_EQ(catalogue.Find("mill truck")->length3, 35);
    // Still one vehicle: Replace takes the place of the old entry and does not add a second.
    EXPECT_EQ(catalogue.OwnVehicles().size(), 1u);

    // The library's vehicles are not the user's to change.
    DesignVehicle fake = truck;
    // The lengths are valid, so only the name can cause the refusals that follow.
    fake.name = "WB-67";
    EXPECT_EQ(catalogue.Add(fake).result, VehicleCatalogue::Result::Refused);
    EXPECT_EQ(catalogue.Replace(fake).result, VehicleCatalogue::Result::Refused);
    EXPECT_EQ(catalogue.Remove("WB-67").result, VehicleCatalogue::Result::Refused);
    EXPECT_EQ(catalogue.Edit("WB-67", truck).result, VehicleCatalogue::Result::Refused);
    EXPECT_EQ(catalogue.Find("WB-67")->length2, 45.5);

    // Edits keep the rules of a library entry: positive lengths.
    DesignVehicle bad = longer;
    // Name and other lengths stay acceptable, so the refusal has to come from this value, and the
    // stored 20 must remain.
    bad.length1 = -20;
    EXPECT_EQ(catalogue.Edit("mill truck", bad).result, VehicleCatalogue::Result::Refused);
    EXPECT_EQ(catalogue.Find("mill truck")->length1, 20);
    DesignVehicle renamed = longer;
    // Edit finds the vehicle by its old name and stores it under the new one, after which the old
    // name finds nothing.
    renamed.name = "Mill truck 2";
    ASSERT_EQ(catalogue.Edit("mill truck", renamed).result, VehicleCatalogue::Result::Done);
    EXPECT_EQ(catalogue.Find("mill truck"), nullptr);
    ASSERT_EQ(catalogue.Remove("MILL TRUCK 2").result, VehicleCatalogue::Result::Done);
    EXPECT_EQ(catalogue.Vehicles().size(), library);
}

TEST(VehicleCatalogue, ImportAsksBeforeReplacing)
{
    VehicleCatalogue catalogue;
    ASSERT_EQ(catalogue.Import(OneVehicleFile(kOwnTruck), "a.json", false).result, VehicleCatalogue::Result::Done);
    const std::string changed = OneVehicleFile(
        R"({"name": "own log truck", "type": "stinger", "length1": 22, "length2": 6, "length3": 32},)"
        R"({"name": "New one", "type": "tractor-trailer", "length1": 15, "length2": 40})");
    // With false, one taken name holds back the whole import, including the vehicle whose name is
    // free.
    const VehicleCatalogue::Outcome asked = catalogue.Import(changed, "b.json", false);
    EXPECT_EQ(asked.result, VehicleCatalogue::Result::NameTaken);
    EXPECT_EQ(asked.taken, std::vector<std::string>{"Own log truck"});
    EXPECT_NE(asked.message.find("b.json"), std::string::npos);
    // Nothing was added while it asked.
    EXPECT_EQ(catalogue.OwnVehicles().size(), 1u);
    EXPECT_EQ(catalogue.Find("New one"), nullptr);
    // The same text with true is the answer yes: one vehicle is replaced and one added, so the
    // count goes from 1 to 2.
    ASSERT_EQ(catalogue.Import(changed, "b.json", true).result, VehicleCatalogue::Result::Done);
    EXPECT_EQ(catalogue.OwnVehicles().size(), 2u);
    EXPECT_EQ(catalogue.Find("own log truck")->length1, 22);

    // A library vehicle's name refuses the whole file, even to replace.
    const std::string library = OneVehicleFile(
        R"({"name": "Third", "type": "tractor-trailer", "length1": 15, "length2": 40},)"
        R"({"name": "wb-67", "type": "tractor-trailer", "length1": 15, "length2": 40})");
    // The acceptable vehicle comes first in the list, so an import that stored entries as it went
    // would leave "Third" behind.
    const VehicleCatalogue::Outcome refused = catalogue.Import(library, "c.json", true);
    EXPECT_EQ(refused.result, VehicleCatalogue::Result::Refused);
    EXPECT_EQ(refused.message, "c.json: the vehicle \"wb-67\" has the name of a vehicle of the library.");
    EXPECT_EQ(catalogue.Find("Third"), nullptr);
    EXPECT_EQ(catalogue.Find("WB-67")->length2, 45.5);
}

}  // namespace
