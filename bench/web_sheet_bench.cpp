// Times the browser page's Apply natively: the same sheet, compiled for this
// machine, against which web/tests/bench.js compares the WebAssembly's.
#include "web/web_sheet.h"

#include <benchmark/benchmark.h>

namespace {

void BM_WebSheetCurveApply(benchmark::State& state)
{
    WebSheet sheet;
    sheet.OpenLink("foresight=90&backsight=315&curve-length=200&length1=15&length2=40");
    for (auto _ : state) {
        // An edit first: Apply computes only once a page is modified.
        sheet.Type("foresight", "90");
        sheet.Apply();
        benchmark::DoNotOptimize(sheet.StateJson());
    }
}
BENCHMARK(BM_WebSheetCurveApply);

void BM_WebSheetDrawings(benchmark::State& state)
{
    WebSheet sheet;
    sheet.OpenLink("foresight=90&backsight=315&curve-length=200&length1=15&length2=40");
    // Another width each time, so that every pass builds both drawings.
    double width = 720;
    for (auto _ : state) {
        width = width == 720 ? 721 : 720;
        benchmark::DoNotOptimize(sheet.DrawingsJson(width, 468));
    }
}
BENCHMARK(BM_WebSheetDrawings);

// The drawing the page shows in front, as an Apply with the Curve Plan or
// the Dip Profile in front builds it.
void BM_WebSheetScreenDrawing(benchmark::State& state, const char* link, const char* name)
{
    WebSheet sheet;
    sheet.OpenLink(link);
    double width = 720;
    for (auto _ : state) {
        width = width == 720 ? 721 : 720;
        benchmark::DoNotOptimize(sheet.ScreenDrawing(name, width, 468));
    }
}
BENCHMARK_CAPTURE(BM_WebSheetScreenDrawing, CurvePlan,
                  "foresight=90&backsight=315&curve-length=200&length1=15&length2=40", "plan");
BENCHMARK_CAPTURE(BM_WebSheetScreenDrawing, DipProfileBottomingOut,
                  "mode=existing&design-grade=5&approach-grade=10&reverse-grade=5&dip-depth=1.5&chord-length=30"
                  "&vehicle-length=60&vehicle-clearance=0.8&check=yes",
                  "profile");

void BM_WebSheetIdealDipApply(benchmark::State& state)
{
    WebSheet sheet;
    sheet.OpenLink("mode=ideal&page=dip");
    for (auto _ : state) {
        sheet.Type("chord_length", "5");
        sheet.Apply();
        benchmark::DoNotOptimize(sheet.StateJson());
    }
}
BENCHMARK(BM_WebSheetIdealDipApply);

}  // namespace

BENCHMARK_MAIN();
