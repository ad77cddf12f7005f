// The part of trelvik-calc that paints: PNG pictures and PDF reports. It is
// a module of its own, loaded only by a run that asks for one of them, so a
// text-only run never loads the painting libraries.
#include "cli/calc_commands.h"
#include "cli/calc_files.h"
#include "core/plan/curve_plan.h"
#include "drawing/picture_file.h"
#include "drawing/report_content.h"
#include "drawing/road_report.h"
#include "drawing/scene_painter.h"

#include "cli/calc_output.h"
#include "cli/landxml_road.h"

#include <QBuffer>
#include <QDateTime>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <unistd.h>


namespace {

// Writes the picture, the report or both for one result. A failed PNG is reported but does not
// stop the PDF, so one run can complain about each file. The return value is true only if no
// requested file failed, which includes the case where neither was requested.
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
        // The presence of a curve picks the report. Without one the dip is dereferenced, so a
        // result that reaches this point must hold one of the two.
        ReportContent report = result.curve ? CurveReport(*result.curve, BuildCurvePlan(*result.curve, result.units), now)
                                            : DipReport(*result.dip, result.dip->Profile(), now);
        const ReportTitle& t = files.title;
        report.titleBlock = {t.project, t.road, t.site, t.designer, t.checker, t.notes};
        // A paper size given on the request wins; otherwise the result's unit system picks it.
        if (!SaveReportPdf(*files.pdf, files.paper.value_or(PaperFor(result.units)), files.orientation, report, &why)) {
            ComplainAbout(*files.pdf, why);
            written = false;
        }
    }
    return written;
}

// The results a summary line shows for each command.
const char* const kSummaryKeys[] = {"central_angle", "radius", "max_lane_width", "actual_dip_depth", "cut_depth",
                                    "min_clearance"};

// Paints the summary table and the row reports into memory, then hands the finished bytes to
// WriteWholeFile. A painter that cannot start returns before the output path is written to.
bool WriteBatchPdf(const BatchReport& batch)
{
    // The writer paints into the buffer and the buffer fills bytes, so they are declared in this
    // order: destruction runs backwards, and each outlives what uses it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setTitle(QStringLiteral("Trelvik: %1 rows of %2").arg(QString::fromLatin1(batch.command->name),
                                                              QString::fromStdString(batch.input)));
    // Set before the painter begins, so that the first page already has this paper and
    // orientation.
    pdf.setPageLayout(ReportPageLayout(batch.paper, batch.orientation));
    QPainter painter;
    if (!painter.begin(&pdf)) {
        ComplainAbout(batch.pdf, QStringLiteral("the PDF could not be started"));
        return false;
    }
    const QRect paint = pdf.pageLayout().paintRectPixels(pdf.resolution());
    // The painter's origin is the corner inside the margins, so the area starts at 0,0 and takes
    // only the size of the paint rectangle.
    const QRectF area(QPointF(0, 0), paint.size());

    // The summary: the row, its own columns, the key results, the first
    // message or the error.
    QStringList headings = {QStringLiteral("Row")};
    const std::vector<std::pair<std::string, std::string>> noColumns;
    // The headings come from the first row alone, while each row later adds its own values in its
    // own order. The table lines up only if the rows share the same columns. An empty batch has no
    // first row, and only the fixed headings remain.
    const auto& own = batch.pages.empty() ? noColumns : batch.pages.front().columns;
    for (const auto& [name, value] : own)
        headings << QString::fromStdString(name);
    std::vector<const Field*> keys;
    // The outer loop runs over the command's results, so the columns follow that order and not the
    // order of kSummaryKeys. Keys the command does not have simply match nothing, which lets one
    // list serve different commands.
    for (const Field* f : batch.command->results) {
        for (const char* key : kSummaryKeys) {
            if (std::string(f->key) == key)
                keys.push_back(f);
        }
    }
    // A minimum clearance names its unit: the system of the first row's.
    const UnitSystem units = batch.pages.empty() ? UnitSystem::UsCustomary : batch.pages.front().result.units;
    for (const Field* f : keys)
        headings << QString::fromStdString(PrintedLabel(*f, units));
    headings << QStringLiteral("First message or error");
    std::vector<QStringList> rows;
    for (const BatchPage& page : batch.pages) {
        QStringList row = {QString::number(page.row)};
        for (const auto& [name, value] : page.columns)
            row << QString::fromStdString(value);
        for (const Field* f : keys) {
            // A row with an error, or without this result, still adds an empty cell; skipping it
            // would shift the later cells under the wrong headings.
            const ShownResult* r = page.error.empty() ? FindResult(page.result.results, f->key) : nullptr;
            row << (r ? QString::fromStdString(r->text) : QString());
        }
        // An error takes the place of any message. Otherwise the first message is flattened to one
        // line, and a row with neither gets an empty cell.
        row << QString::fromStdString(!page.error.empty() ? page.error
                                      : page.result.messages.empty() ? std::string() : OneLine(page.result.messages.front()));
        rows.push_back(row);
    }
    // Taken once, so the summary and every row's report carry the same time.
    const QDateTime now = QDateTime::currentDateTime();
    const QString title = QStringLiteral("Trelvik: %1 of %2").arg(QString::fromLatin1(batch.command->name),
                                                                 QString::fromStdString(batch.input));
    // Builds one row's full report. It must be called only for rows without an error, since it
    // reads the row's curve or dip.
    const auto rowReport = [&](const BatchPage& page) {
        ReportContent report = page.result.curve
                                   ? CurveReport(*page.result.curve, BuildCurvePlan(*page.result.curve, page.result.units), now)
                                   : DipReport(*page.result.dip, page.result.dip->Profile(), now);
        const ReportTitle& t = batch.title;
        report.titleBlock = {t.project, t.road, t.site, t.designer, t.checker, t.notes};
        // A row's own columns of these names are its title block.
        const std::pair<const char*, QString ReportContent::TitleBlock::*> named[] = {
            {"project", &ReportContent::TitleBlock::project}, {"road", &ReportContent::TitleBlock::road},
            {"site", &ReportContent::TitleBlock::site},       {"station", &ReportContent::TitleBlock::site},
            {"designer", &ReportContent::TitleBlock::designer}, {"checker", &ReportContent::TitleBlock::checker},
            {"notes", &ReportContent::TitleBlock::notes},
        };
        // Starts from the batch's title block and lets the row override it, ignoring case. With
        // the site "North" for the batch, a column "Station" holding "12+50" makes the site
        // "12+50", while an empty cell leaves "North". Site and station fill the same entry, so if
        // a row has both, the later column wins.
        for (const auto& [column, value] : page.columns) {
            for (const auto& [name, member] : named) {
                if (QString::fromStdString(column).compare(QLatin1String(name), Qt::CaseInsensitive) == 0 && !value.empty())
                    report.titleBlock.*member = QString::fromStdString(value);
            }
        }
        report.title += QStringLiteral(", row %1").arg(page.row);
        return report;
    };
    // A row's report takes as many pages as its texts need.
    PaintSummaryAndReports(painter, area, title, now, headings, rows, batch.pages.size(),
                           [&](std::size_t i) -> std::optional<ReportContent> {
                               const BatchPage& page = batch.pages[i];
                               // A failed row gets no report; its error text stands in the
                               // summary.
                               if (!page.error.empty())
                                   return std::nullopt;
                               return rowReport(page);
                           },
                           isatty(STDERR_FILENO), [&pdf] { pdf.newPage(); });
    // Ending the painter finishes the PDF document, so bytes is complete only after this and must
    // not be written earlier.
    painter.end();
    buffer.close();
    QString why;
    if (!WriteWholeFile(batch.pdf, bytes, &why)) {
        ComplainAbout(batch.pdf, why);
        return false;
    }
    return true;
}

// Passes the report's settings on to SaveRoadReportPdf and complains on failure. The road pointer
// is null by default and is dereferenced here, so it must be set first.
bool WriteRoadPdf(const RoadReport& report)
{
    const ReportTitle& t = report.title;
    QString why;
    if (!SaveRoadReportPdf(report.pdf, *report.road, report.paper, report.orientation,
                           {t.project, t.road, t.site, t.designer, t.checker, t.notes}, &why, isatty(STDERR_FILENO))) {
        ComplainAbout(report.pdf, why);
        return false;
    }
    return true;
}

}  // namespace

// The module's entry point, looked up by name with dlsym. C linkage keeps the name unmangled and
// the visibility attribute exports it; the name and signature must stay in step with the lookup in
// main().
extern "C" __attribute__((visibility("default"))) int trelvik_calc_painting_main(int argc, char** argv)
{
    // Fonts need a GUI application; it never shows a window, and needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // The writers are registered before the command runs, because the command reaches the painting
    // code through them.
    SetPaintedFilesWriter(WritePaintedFiles);
    SetBatchReportWriter(WriteBatchPdf);
    SetRoadReportWriter(WriteRoadPdf);
    return RunCalcCommand(QCoreApplication::arguments());
}
