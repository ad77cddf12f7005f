// Times building each drawing's scene and painting it into a 1200 x 800
// image, as a page or a saved picture does.
#include "core/actions/curve_action.h"
#include "core/common/message_sink.h"
#include "core/dip/clearance_profile.h"
#include "core/dip/dip_record.h"
#include "core/plan/curve_plan.h"
#include "core/scene/dip_profile_scene.h"
#include "drawing/curve_plan_drawing.h"
#include "drawing/scene_painter.h"

#include "drawing/report_content.h"

#include <QBuffer>
#include <QDateTime>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QImage>
#include <QPainter>

#include "tests/examples/worked_examples.h"

#include <benchmark/benchmark.h>

namespace {

class SilentSink : public MessageSink {
public:
    void ShowMessage(const std::string&) override {}
};

void PaintInto1200x800(benchmark::State& state, const SceneFunction& scenes)
{
    QImage image(1200, 800, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        PaintSceneInto(painter, QRectF(image.rect()), scenes);
    }
}

void BM_PaintCurvePlan(benchmark::State& state)
{
    SilentSink messages;
    const CurvePlan plan = BuildCurvePlan(ApplyCurve(FirstWorkedCurve(), messages));
    PaintInto1200x800(state, CurvePlanScenes(plan));
}
BENCHMARK(BM_PaintCurvePlan)->Unit(benchmark::kMillisecond);

// The longest chord with a vehicle that spans it: the most ground to draw.
void BM_PaintDipProfileLongestChord(benchmark::State& state)
{
    SilentSink messages;
    DipDesignRecord record;
    record.m_chordLengthText = "10000";
    record.m_vehicleLength = 20000;
    record.m_vehicleClearance = 1000;
    record.ParseDipInputs();
    ClearanceFinding finding;
    SearchClearance(record, messages, &finding);
    const ClearanceProfile profile = BuildClearanceProfile(record, &finding);
    PaintInto1200x800(state, [&profile](double w, double h) { return BuildDipProfileScene(profile, w, h); });
}
BENCHMARK(BM_PaintDipProfileLongestChord)->Unit(benchmark::kMillisecond);

// One page of a report in a PDF, as a CSV report writes a page per row.
void BM_ReportPagesIntoAPdf(benchmark::State& state)
{
    SilentSink messages;
    const CurveSnapshot snapshot = ApplyCurve(FirstWorkedCurve(), messages);
    const CurvePlan plan = BuildCurvePlan(snapshot);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setPageLayout(ReportPageLayout(QPageSize(QPageSize::Letter)));
    QPainter painter(&pdf);
    const QRect paint = pdf.pageLayout().paintRectPixels(pdf.resolution());
    const ReportContent report = CurveReport(snapshot, plan, QDateTime::currentDateTime());
    for (auto _ : state) {
        PaintReport(painter, QRectF(QPointF(0, 0), paint.size()), report, [&pdf] { pdf.newPage(); });
        pdf.newPage();
    }
    painter.end();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReportPagesIntoAPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Painting text needs a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
