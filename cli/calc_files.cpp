#include "cli/calc_files.h"

#include "core/curve/curve_plan.h"
#include "core/dip/clearance_profile.h"
#include "drawing/curve_plan_drawing.h"
#include "drawing/dip_profile_drawing.h"
#include "drawing/picture_file.h"
#include "drawing/report_content.h"

#include <QDateTime>
#include <QDir>

#include <iostream>

namespace {

struct Drawing {
    SceneFunction scene;
    ReportContent report;
};

Drawing DrawingOf(const CalcResult& result)
{
    const QDateTime now = QDateTime::currentDateTime();
    if (result.curve) {
        const CurvePlan plan = BuildCurvePlan(*result.curve);
        return {CurvePlanScenes(plan), CurveReport(*result.curve, plan, now)};
    }
    const ClearanceProfile profile = result.dip->Profile();
    return {DipProfileScenes(profile), DipReport(*result.dip, profile, now)};
}

void Complain(const QString& path, const QString& why)
{
    std::cerr << kProgram << ": " << QDir::toNativeSeparators(path).toStdString() << ": " << why.toStdString() << '\n';
}

}  // namespace

bool WriteRequestedFiles(const CalcResult& result, const RequestedFiles& files)
{
    const Drawing drawing = DrawingOf(result);
    bool written = true;
    const std::pair<const std::optional<QString>*, PictureFormat> pictures[] = {
        {&files.png, PictureFormat::Png},
        {&files.svg, PictureFormat::Svg},
        {&files.dxf, PictureFormat::Dxf},
    };
    for (const auto& [path, format] : pictures) {
        QString why;
        const std::optional<QSize> size = format == PictureFormat::Dxf ? std::nullopt : files.size;
        if (*path && !SavePicture(**path, format, drawing.scene, &why, size)) {
            Complain(**path, why);
            written = false;
        }
    }
    QString why;
    if (files.pdf && !SaveReportPdf(*files.pdf, files.paperA4 ? Paper::A4 : Paper::Letter, drawing.report, &why)) {
        Complain(*files.pdf, why);
        written = false;
    }
    return written;
}
