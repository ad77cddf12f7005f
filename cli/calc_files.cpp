/*
 * Turns a calculation's result into the files asked for. SVG and DXF text is built from a scene
 * and written here, while PNG, PDF and batch reports go through two function pointers that start
 * null. The setters must run first; until then such a request ends in a complaint and a false
 * return.
 */
#include "cli/calc_files.h"

#include "core/files/output_file.h"
#include "core/plan/curve_plan.h"
#include "core/scene/curve_plan_scene.h"
#include "core/scene/dip_design_scene.h"
#include "core/scene/dip_profile_scene.h"
#include "core/scene/dxf_writer.h"
#include "core/scene/svg_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
PaintedFilesWriter g_paintedFiles = nullptr;
BatchReportWriter g_batchReport = nullptr;
// An SVG's points and a DXF's drawing: 10 by 6.5 inches.
constexpr int kPointsWide = 720;
constexpr int kPointsHigh = 468;
}  // namespace

void SetPaintedFilesWriter(PaintedFilesWriter writer) { g_paintedFiles = writer; }

void SetBatchReportWriter(BatchReportWriter writer) { g_batchReport = writer; }

bool WriteBatchReport(const BatchReport& report)
{
    if (g_batchReport)
        return g_batchReport(report);
    ComplainAbout(report.pdf, QStringLiteral("the painting module is not loaded"));
    return false;
}

void ComplainAbout(const QString& path, const QString& why)
{
    Complain(QDir::toNativeSeparators(path).toStdString(), why.toStdString());
}

Scene ResultScene(const CalcResult& result, double widthPoints, double heightPoints)
{
    // A curve wins if present; otherwise the dip is dereferenced unchecked, so a result must hold
    // one of the two.
    if (result.curve)
        return BuildCurvePlanScene(BuildCurvePlan(*result.curve, result.units), widthPoints, heightPoints);
    return BuildDipScene(*result.dip, result.dip->Profile(), widthPoints, heightPoints);
}

bool WriteRequestedFiles(const CalcResult& result, const RequestedFiles& files)
{
    // One failure doesn't stop the rest: if the SVG can't be written, the DXF is still tried and
    // the return is false.
    bool written = true;
    const auto write = [&](const QString& path, const std::string& text) {
        std::string why;
        if (!WriteWholeFile(QFile::encodeName(path).toStdString(), text.data(), text.size(), &why)) {
            ComplainAbout(path, QString::fromLocal8Bit(why.c_str()));
            written = false;
        }
    };
    if (files.svg) {
        // A requested size applies to the SVG; the DXF below stays at 720 by 468.
        const QSize size = files.size.value_or(QSize(kPointsWide, kPointsHigh));
        write(*files.svg, SceneSvg(ResultScene(result, size.width(), size.height()),
                                   QFileInfo(*files.svg).completeBaseName().toStdString()));
    }
    if (files.dxf) {
        write(*files.dxf, SceneDxf(result.dip ? BuildDipCadScene(*result.dip, result.dip->Profile(), kPointsWide, kPointsHigh)
                                              : ResultScene(result, kPointsWide, kPointsHigh)));
    }
    if (files.Painted()) {
        if (g_paintedFiles) {
            // The call stands left of && so that it runs even after an earlier failure; swapped, a
            // failed SVG would skip the PNG and PDF.
            written = g_paintedFiles(result, files) && written;
        } else {
            for (const std::optional<QString>& path : {files.png, files.pdf}) {
                if (path)
                    ComplainAbout(*path, QStringLiteral("the painting module is not loaded"));
            }
            written = false;
        }
    }
    return written;
}
