// Which inputs each computation reads, proved against the computation: a
// value it reads changes what it leaves for some other value, one it does not
// read never does.
#include "core/actions/curve_action.h"
#include "core/actions/dip_action.h"
#include "core/fields/field_catalogue.h"
#include "recording_sink.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

// Values tried in each box: the start depths of the settling loops (1.0,
// 0.4, 1.4) leave a design untouched, so some read boxes change nothing for
// one value and everything for another.
const std::vector<double> kTried = {1.0, 1.4, 0.4, 2.5, 9.0, 30.0, 0.0};

template <class Record>
void Put(Record& record, const RecordField<Record>& field, double value)
{
    // One overload for each type of member a record field can point to, so a single number fits
    // them all: 1.4 becomes the text 1.400000, the double 1.4 or the integer 1.
    struct Visit {
        Record& record;
        double value;
        void operator()(std::string Record::*m) const { record.*m = std::to_string(value); }
        void operator()(double Record::*m) const { record.*m = value; }
        void operator()(std::int32_t Record::*m) const { record.*m = static_cast<std::int32_t>(value); }
    };
    std::visit(Visit{record, value}, field.member);
}

template <class Snapshot>
std::vector<std::string> Outcome(const Snapshot& snapshot)
{
    // Messages count as part of the outcome, so an input that changes nothing but a warning is
    // still seen as read.
    std::vector<std::string> texts = snapshot.messages;
    // A box the action did not write keeps whatever it showed: only what it
    // computed counts.
    for (const ShownResult& r : snapshot.results)
        if (r.value)
            texts.push_back(r.field->key + std::string("=") + r.text);
    return texts;
}

template <class Record, class Act>
void ExpectReadsAsTheCatalogueSays(const std::vector<RecordField<Record>>& fields, const Record& base,
                                   std::int32_t choice, bool (*reads)(const Field&, std::int32_t), const Act& act,
                                   const std::string& what)
{
    RecordingSink sink;
    const auto before = Outcome(act(base, sink));
    for (const RecordField<Record>& field : fields) {
        // Fields without an option, and choices, are left out: the tried values are meant for
        // boxes, and the choice is set by the caller.
        if (!field.option || IsChoice(field.quantity))
            continue;
        bool changed = false;
        for (double value : kTried) {
            Record record = base;
            Put(record, field, value);
            // Each trial starts from a fresh copy of base, so one box differs at a time. Once a
            // change is seen the || skips the remaining computations.
            changed = changed || Outcome(act(record, sink)) != before;
        }
        // Equality checks both ways: a box read but not listed fails, and so does one listed whose
        // tried values change nothing.
        EXPECT_EQ(changed, reads(field, choice)) << field.key << " in " << what;
    }
}

TEST(ReadInputs, EachDipModeReadsWhatTheCatalogueSays)
{
    // The mode also indexes ModeChoices for the failure message, so the enumerators must match the
    // positions in that list. The boxes hold plausible starting values, and the outcome with them
    // is what each trial is compared with.
    for (std::int32_t mode : {VariableDesign1, VariableDesign2, ExistingDipCheck, IdealDesign}) {
        DipDesignRecord base;
        base.m_designMode = mode;
        base.m_approachGradeText = "8";
        base.m_approachDistanceText = "100";
        base.m_reverseSlopeDistanceText = "30";
        base.m_chordLengthText = "12";
        base.m_vehicleLength = 40;
        base.m_vehicleClearance = 0.3;
        ExpectReadsAsTheCatalogueSays(
            DipFields(), base, mode, ApplyReads,
            [](const DipDesignRecord& r, RecordingSink& sink) { return ApplyDip(r, sink); },
            ModeChoices()[mode].name);
    }
}

TEST(ReadInputs, TheCheckReadsWhatTheCatalogueSays)
{
    // The mode stays at the record's default and plays no part in the expectation, which asks
    // CheckReads about the field alone.
    DipDesignRecord base;
    base.m_chordLengthText = "12";
    base.m_vehicleLength = 40;
    base.m_vehicleClearance = 0.3;
    ExpectReadsAsTheCatalogueSays(
        DipFields(), base, base.m_designMode, [](const Field& f, std::int32_t) { return CheckReads(f); },
        [](const DipDesignRecord& r, RecordingSink& sink) { return CheckDip(r, sink); }, "the check");
}

TEST(ReadInputs, TheCurveReadsLengthThreeForEitherVehicle)
{
    for (std::int32_t vehicle : {StandardTractorTrailer, StingerLogTruck}) {
        CurveRecord base;
        base.m_vehicleType = vehicle;
        base.m_foresightAzimuth = 90;
        base.m_backsightAzimuth = 315;
        base.m_curveLength = 500;
        base.m_length1 = 20;
        base.m_length2 = 5;
        base.m_length3 = 30;
        ExpectReadsAsTheCatalogueSays(
            CurveFields(), base, vehicle, ApplyReads,
            [](const CurveRecord& r, RecordingSink& sink) { return ApplyCurve(r, sink); },
            VehicleChoices()[vehicle].name);
    }
    // The answer belongs to a pair of field and choice, not to the field: Length 3 counts while
    // read-only for the tractor-trailer and not for the stinger, though the loop above tries it
    // for both.
    EXPECT_TRUE(CountedWhileReadOnly(*FindField("length3"), StandardTractorTrailer));
    EXPECT_FALSE(CountedWhileReadOnly(*FindField("length3"), StingerLogTruck));
    EXPECT_TRUE(CountedWhileReadOnly(*FindField("design_grade"), ExistingDipCheck));
    EXPECT_TRUE(CountedWhileReadOnly(*FindField("approach_grade"), IdealDesign));
    EXPECT_FALSE(CountedWhileReadOnly(*FindField("approach_distance"), IdealDesign));
}

TEST(ReadInputs, ASnapshotKeepsTheNumbersItsComputationUsed)
{
    RecordingSink sink;
    DipDesignRecord existing;
    existing.m_designMode = ExistingDipCheck;
    existing.m_designGrade = 8;
    existing.m_approachGradeText = "10 - CHECKED AND APPROVED";
    existing.m_vehicleLength = 40;
    const DipSnapshot apply = ApplyDip(existing, sink);
    const InputRead* grade = FindInput(apply.inputs, "design_grade");
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->value, 8);
    EXPECT_TRUE(grade->readOnly);
    EXPECT_FALSE(grade->HeldMore());
    // The number and the typed text are kept apart: 10 went into the computation, while the text
    // with its words stays available to be quoted.
    const InputRead* approach = FindInput(apply.inputs, "approach_grade");
    ASSERT_NE(approach, nullptr);
    EXPECT_EQ(approach->value, 10);
    EXPECT_FALSE(approach->readOnly);
    EXPECT_TRUE(approach->HeldMore());
    EXPECT_EQ(approach->text, "10 - CHECKED AND APPROVED");
    // A null pointer means the action did not read the box, so in this mode the approach distance
    // must be absent.
    EXPECT_EQ(FindInput(apply.inputs, "approach_distance"), nullptr);
    ASSERT_TRUE(apply.check);
    // This Apply runs a check as well, and the check keeps its own input list, without the design
    // grade but with the vehicle's length.
    EXPECT_EQ(FindInput(apply.check->inputs, "design_grade"), nullptr);
    EXPECT_NE(FindInput(apply.check->inputs, "vehicle_length"), nullptr);

    CurveRecord curve;
    curve.m_vehicleType = StandardTractorTrailer;
    curve.m_length3 = 32;
    const CurveSnapshot applied = ApplyCurve(curve, sink);
    const InputRead* length3 = FindInput(applied.inputs, "length3");
    ASSERT_NE(length3, nullptr);
    EXPECT_EQ(length3->value, 32);
    EXPECT_TRUE(length3->readOnly);
    EXPECT_EQ(applied.inputs.size(), 7u);  // both azimuths, the length, the vehicle and its three lengths
}

}  // namespace
