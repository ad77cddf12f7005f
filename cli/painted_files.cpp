// The part of trelvik-calc that paints: PNG pictures and PDF reports. It is
// a module of its own, loaded only by a run that asks for one of them, so a
// text-only run never loads the painting libraries.
#include "cli/calc_commands.h"
#include "cli/calc_files.h"
#include "core/curve/curve_plan.h"
#include "drawing/picture_file.h"
#include "drawing/report_content.h"
#include "drawing/scene_painter.h"

#include <QDateTime>
#include <QGuiApplication>

namespace {

bool WritePaintedFiles(const CalcResult& result, const RequestedFiles& files)
{
    const SceneFunction scenes = [&result](double w, double h) { return ResultScene(result, w, h); };
    bool written = true;
    QString why;
    if (files.png && !SavePicture(*files.png, PictureFormat::Png, scenes, &why, files.size)) {
        ComplainAbout(*files.png, why);
        written = false;
    }
    if (files.pdf) {
        const QDateTime now = QDateTime::currentDateTime();
        ReportContent report = result.curve ? CurveReport(*result.curve, BuildCurvePlan(*result.curve), now)
                                            : DipReport(*result.dip, result.dip->Profile(), now);
        const ReportTitle& t = files.title;
        report.titleBlock = {t.project, t.road, t.site, t.designer, t.checker, t.notes};
        if (!SaveReportPdf(*files.pdf, files.paperA4 ? Paper::A4 : Paper::Letter, report, &why)) {
            ComplainAbout(*files.pdf, why);
            written = false;
        }
    }
    return written;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int trelvik_calc_painting_main(int argc, char** argv)
{
    // Fonts need a GUI application; it never shows a window, and needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    SetPaintedFilesWriter(WritePaintedFiles);
    return RunCalcCommand(QCoreApplication::arguments());
}
