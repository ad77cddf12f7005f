/*
 * Writes a road as one PDF, built in memory and handed to the disk only at the end.
 * SaveRoadReportPdf makes the summary table, then gives PaintSummaryAndReports a callback that
 * builds a row's report from its index, or none when the row has no page. RowReport does that
 * building: it plans the curve, words it and settles the title block.
 */
#include "drawing/road_report.h"

#include "core/road/road_report.h"
#include "drawing/picture_file.h"
#include "drawing/report_content.h"

#include <QBuffer>
#include <QDateTime>
#include <QPainter>
#include <QPdfWriter>


namespace {

QStringList Cells(const std::vector<std::string>& cells)
{
    QStringList list;
    for (const std::string& cell : cells)
        list << QString::fromStdString(cell);
    return list;
}

ReportContent RowReport(const Road& road, const RoadRow& row, const ReportContent::TitleBlock& title,
                        const QDateTime& made)
{
    const CurvePlan plan = RoadRowPlan(road, row);
    ReportContent report = CurvePlanReport(RoadRowReportText(road, row, plan), plan, made);
    // The caller's title block is the fallback; the row's own cells replace it field by field
    // below.
    report.titleBlock = title;
    // A row's own columns of these names are its title block.
    const std::pair<const char*, QString ReportContent::TitleBlock::*> named[] = {
        {"project", &ReportContent::TitleBlock::project}, {"road", &ReportContent::TitleBlock::road},
        {"site", &ReportContent::TitleBlock::site},       {"station", &ReportContent::TitleBlock::site},
        {"designer", &ReportContent::TitleBlock::designer}, {"checker", &ReportContent::TitleBlock::checker},
        {"notes", &ReportContent::TitleBlock::notes},
    };
    // Columns are taken in the row's order and a later match overwrites: site "A" followed by
    // station "B" leaves "B". An empty cell changes nothing.
    for (const auto& [column, value] : row.columns) {
        for (const auto& [name, member] : named) {
            if (QString::fromStdString(column).trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0 &&
                !value.empty())
                report.titleBlock.*member = QString::fromStdString(value);
        }
    }
    // The alignment's name is the last resort, used only when neither the caller nor a column gave
    // a road.
    if (report.titleBlock.road.isEmpty() && road.source == RoadSource::LandXml)
        report.titleBlock.road = QString::fromStdString(row.alignment);
    return report;
}

}  // namespace

bool SaveRoadReportPdf(const QString& path, const Road& road, Paper paper, PaperOrientation orientation,
                       const ReportContent::TitleBlock& title, QString* why, bool progress)
{
    const RoadSummary summary = RoadSummaryTable(road);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setTitle(QString::fromStdString(summary.title));
    // Set before the painter begins, so that the first page has this layout too.
    pdf.setPageLayout(ReportPageLayout(paper, orientation));
    QPainter painter;
    if (!painter.begin(&pdf)) {
        if (why)
            *why = QStringLiteral("the PDF could not be started");
        return false;
    }
    const QRect paint = pdf.pageLayout().paintRectPixels(pdf.resolution());
    // The painter's origin is already the corner inside the margins, so only the size is taken;
    // keeping the rectangle's own offset would add the margins twice.
    const QRectF area(QPointF(0, 0), paint.size());
    const QDateTime now = QDateTime::currentDateTime();
    const QString heading = QString::fromStdString(summary.title);
    const QStringList headings = Cells(summary.headings);
    std::vector<QStringList> rows;
    for (const std::vector<std::string>& row : summary.rows)
        rows.push_back(Cells(row));

    PaintSummaryAndReports(painter, area, heading, now, headings, rows, road.rows.size(),
                           [&](std::size_t i) -> std::optional<ReportContent> {
                               // Runs once to count a row's pages and again to paint them, so both
                               // runs must give the same report.
                               const RoadRow& row = road.rows[i];
                               if (!HasReportPage(row))
                                   return std::nullopt;
                               return RowReport(road, row, title, now);
                           },
                           progress, [&pdf] { pdf.newPage(); });
    // Ending the painter completes the PDF in the buffer; bytes written before this would be cut
    // short.
    painter.end();
    buffer.close();
    return WriteWholeFile(path, bytes, why);
}
