// The bytes of every picture and report text the worked examples, the scene
// cases and a run of random dips give, against the digests kept beside this
// file: a change to how a drawing is built that was meant to change nothing
// must change no byte of any file.
//
// When a drawing changes on purpose, rewrite the digests with
//     TRELVIK_WRITE_SCENE_DIGESTS=1 build/tests/core_tests --gtest_filter='SceneBytes.*'
// and say in the commit what changed. The digests hold for this build's
// double arithmetic and its C library's functions (sin, atan2, ...).
#include "core/dip/dip_modes.h"
#include "core/plan/curve_plan.h"
#include "core/report/report_text.h"
#include "core/scene/curve_plan_scene.h"
#include "core/scene/dip_design_scene.h"
#include "core/scene/dip_profile_scene.h"
#include "core/scene/dxf_writer.h"
#include "core/scene/svg_writer.h"
#include "tests/examples/worked_examples.h"

#include "scene_cases.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

namespace {

struct Size {
    double width, height;
};
// The saved picture, the drawing page at the sheet's own size, and the smallest.
const Size kSizes[] = {{720, 468}, {412, 277}, {240, 180}};

// One string holds the SVG, the DXF and the units sentence, so a changed byte in any of them
// changes the case's digest.
std::string Files(const Scene& scene)
{
    return SceneSvg(scene, "picture") + SceneDxf(scene) + DxfUnitsSentence(scene) + "\n";
}

// Each kind of line has its own mark, so a row that moves from the inputs to the results changes
// the bytes even if its label and text stay: "< L: 5" becomes "> L: 5".
std::string Text(const ReportText& report)
{
    std::string out = report.title + "\n" + report.units + "\n";
    for (const ReportText::Section& section : report.sections) {
        out += "# " + section.heading + "\n";
        for (const ReportText::Row& row : section.inputs)
            out += "< " + row.label + ": " + row.text + "\n";
        for (const ReportText::Row& row : section.results)
            out += "> " + row.label + ": " + row.text + "\n";
    }
    for (const std::string& m : report.messages)
        out += "! " + m + "\n";
    for (const std::string& m : report.method)
        out += "= " + m + "\n";
    return out;
}

std::string CurveFiles(const CurveSnapshot& snapshot, UnitSystem units)
{
    const CurvePlan plan = BuildCurvePlan(snapshot, units);
    std::string out = Text(CurveReportText(snapshot, plan));
    for (const Size size : kSizes)
        out += Files(BuildCurvePlanScene(plan, size.width, size.height));
    return out;
}

// The profile is worked out once, for the pictures and the CAD scene alike. The CAD scene and the
// design alone are drawn at one size, and without a design that last part is left out.
std::string DipFiles(const DipShown& shown)
{
    const ClearanceProfile profile = shown.Profile();
    std::string out = Text(DipReportText(shown));
    for (const Size size : kSizes)
        out += Files(BuildDipScene(shown, profile, size.width, size.height));
    out += Files(BuildDipCadScene(shown, profile, 720, 468));
    if (shown.design)
        out += Files(BuildDipDesignScene(*shown.design, 720, 468, shown.units));
    return out;
}

// As trelvik-calc shows an Apply, or a Check.
std::string DipFiles(const DipSnapshot& snapshot, bool applied, UnitSystem units)
{
    // A null Apply marks a plain Check. Both pointers lead into the caller's snapshot, which in
    // ExampleFiles is a temporary that lives until this function has returned.
    DipShown shown = ShownDip(snapshot.record, applied ? &snapshot : nullptr, snapshot.check ? &*snapshot.check : nullptr);
    // DipReportText and BuildDipScene take no units argument, so the unit system must be in shown
    // before they run.
    shown.units = units;
    return DipFiles(shown);
}

std::string ExampleFiles(const WorkedExample& example)
{
    RecordingSink sink;
    switch (example.action) {
    case WorkedExample::Action::CurveApply:
        return CurveFiles(ApplyCurve(TypedCurve(example), sink), example.units);
    case WorkedExample::Action::DipApply:
        return DipFiles(ApplyDip(TypedDip(example), sink), true, example.units);
    case WorkedExample::Action::DipCheck:
        return DipFiles(CheckDip(TypedDip(example), sink), false, example.units);
    }
    return {};
}

// Random designs of every mode, each then checked on its own grades.
std::string RandomDipFiles(std::mt19937& random, int i)
{
    // Every draw advances the one generator all random dips share, so an added, dropped or
    // reordered call gives this dip and the later ones other numbers, and so other digests. The
    // standard fixes the output of mt19937 but not how a distribution uses it: the numbers depend
    // on the C++ library too.
    const auto uniform = [&random](double from, double to) {
        return std::uniform_real_distribution<double>(from, to)(random);
    };
    const auto typed = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", v);
        return std::string(text);
    };
    DipDesignRecord record;
    record.m_designMode = std::array{VariableDesign1, VariableDesign2, ExistingDipCheck, IdealDesign}[i % 4];
    record.m_designGrade = std::round(uniform(-12, 12) * 10) / 10;
    record.m_approachGradeText = typed(uniform(-4, 20));
    record.m_reverseGradeText = typed(uniform(-4, 16));
    record.m_dipDepthText = typed(uniform(0.3, 3));
    record.m_approachDistanceText = typed(uniform(5, 60));
    record.m_reverseSlopeDistanceText = typed(uniform(5, 60));
    // Even in the logarithm, so that short chords are covered as well as long ones: about half
    // fall below 10, the square root of 0.5 * 200.
    record.m_chordLengthText = typed(std::exp(uniform(std::log(0.5), std::log(200.0))));
    record.m_vehicleLength = uniform(10, 80);
    record.m_vehicleClearance = uniform(0.1, 2);
    // The mode repeats every 4 dips and the units every 3, so 12 dips in a row hold each mode in
    // both systems: the first mode is metric at i = 0, US customary at i = 4 and 8.
    const UnitSystem units = i % 3 == 0 ? UnitSystem::Metric : UnitSystem::UsCustomary;
    RecordingSink sink;
    const DipSnapshot apply = ApplyDip(record, sink);
    // The check reads the record the Apply returned, not the random one, so it sees what the Apply
    // left in the boxes.
    const DipSnapshot check = CheckDip(apply.record, sink);
    DipShown shown = ShownDip(check.record, &apply, &*check.check);
    shown.units = units;
    return DipFiles(shown);
}

// A name is a group, a slash and a case, without spaces: KeptDigests reads word by word, and the
// test splits at the slash to name a file. Of two cases with one name only the later would be
// kept.
std::map<std::string, std::string> Everything()
{
    std::map<std::string, std::string> files;
    for (const WorkedExample& example : WorkedExamples())
        files[std::string("example/") + example.name] = ExampleFiles(example);
    for (const WorkedExample& example : MetricWorkedExamples())
        files[std::string("metric_example/") + example.name] = ExampleFiles(example);
    for (const PlanCase& c : kPlans) {
        files[std::string("plan/") + c.name] = CurveFiles(Applied(c), UnitSystem::UsCustomary);
        files[std::string("metric_plan/") + c.name] = CurveFiles(Applied(c), UnitSystem::Metric);
    }
    for (const ProfileCase& c : kProfiles) {
        std::string out;
        for (const Size size : kSizes)
            out += Files(BuildDipProfileScene(Checked(c), size.width, size.height));
        files[std::string("profile/") + c.name] = out;
    }
    std::mt19937 random(4711);
    for (int i = 0; i < 200; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "random_dip/%03d", i);
        files[name] = RandomDipFiles(random, i);
    }
    return files;
}

// FNV-1a, 64 bits: enough to tell a changed byte.
std::string Digest(const std::string& bytes)
{
    std::uint64_t h = 14695981039346656037ull;
    // Unsigned, or a byte such as 0xCE from a UTF-8 letter could become -50 and flip the upper
    // bits of h as well.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// A file that cannot be opened gives an empty map, which the test turns into a failure.
std::map<std::string, std::string> KeptDigests()
{
    std::map<std::string, std::string> kept;
    std::ifstream in(TRELVIK_SCENE_DIGESTS);
    std::string name, digest;
    while (in >> name >> digest)
        kept[name] = digest;
    return kept;
}

TEST(SceneBytes, AreThoseKeptBesideTheTest)
{
    const std::map<std::string, std::string> files = Everything();
    // The variable's value is not looked at: any setting makes this run write the digests and
    // compare nothing.
    if (std::getenv("TRELVIK_WRITE_SCENE_DIGESTS")) {
        std::ofstream out(TRELVIK_SCENE_DIGESTS);
        for (const auto& [name, bytes] : files)
            out << name << ' ' << Digest(bytes) << '\n';
        // A buffered write may fail only when flushed, so the stream is tested after that. The
        // skip then ends the test before it would compare the new digests with themselves.
        ASSERT_TRUE(out.flush()) << TRELVIK_SCENE_DIGESTS;
        GTEST_SKIP() << "wrote " << TRELVIK_SCENE_DIGESTS;
    }
    const std::map<std::string, std::string> kept = KeptDigests();
    ASSERT_FALSE(kept.empty()) << "no digests in " << TRELVIK_SCENE_DIGESTS;
    for (const auto& [name, digest] : kept)
        EXPECT_TRUE(files.count(name)) << name << " is no longer drawn";
    for (const auto& [name, bytes] : files) {
        const auto k = kept.find(name);
        if (k == kept.end()) {
            ADD_FAILURE() << name << " has no digest";
            continue;
        }
        if (k->second == Digest(bytes))
            continue;
        // What it writes now, for a diff against the same file of the last build.
        std::string path = ::testing::TempDir() + "scene_bytes_" + name.substr(0, name.find('/')) + "_" +
                           name.substr(name.find('/') + 1) + ".txt";
        // The unnamed stream closes at the end of this statement, so the file is whole before the
        // failure names it. The loop goes on after a failure, and one run lists every changed
        // case.
        std::ofstream(path) << bytes;
        ADD_FAILURE() << name << " changed; its files are in " << path;
    }
}

}  // namespace
