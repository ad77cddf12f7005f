#pragma once

#include "core/report/report_paper.h"
#include "drawing/picture_file.h"

#include <QDateTime>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QPainter;
class QRectF;

// One filed report from one calculator: what was typed, what came out, what
// the program said, and the drawing.
struct ReportContent {
    struct Row {
        QString label;
        QString text;
    };
    struct Section {
        QString heading;
        std::vector<Row> inputs;
        std::vector<Row> results;
    };

    // What a design record files a report under; any of it may be empty.
    struct TitleBlock {
        QString project, road, site, designer, checker, notes;
        bool Empty() const;
    };

    QString title;  // "Trelvik: Horizontal Curve"
    QDateTime made;
    QString version;
    QString units;  // the unit system of every length: "US customary units", "Metric units"
    TitleBlock titleBlock;
    std::vector<Section> sections;
    QStringList messages;
    QStringList method;  // the formulas the results follow, in a few lines
    PaintFunction drawing;
    // The number of the report's first page, and the pages of the whole
    // document it is part of; 0: the report's own.
    int page = 1, pages = 0;
};

// The smallest type on any page, for the title block, the tables, the
// messages and the summary's cells alike: 6 pt. A report with more than fits
// on its page shrinks its type to this before it takes a second page.
constexpr double kSmallestReportPoints = 6.0;

// Between the pages of a report or a summary: the device's next page.
using NewPageFunction = std::function<void()>;

// The pages the report takes when its printable area is page.
int ReportPageCount(QPainter& painter, const QRectF& page, const ReportContent& report);
// Lays the report out on as few pages as hold every text whole: on one, with
// the drawing in the rest of it, whenever its type can shrink that far;
// newPage turns to each page after the first. Returns the pages it took.
int PaintReport(QPainter& painter, const QRectF& page, const ReportContent& report,
                 const NewPageFunction& newPage = {});

// A table of a line per row under the headings and a title, each cell
// wrapped in its column, on as many pages as it takes. The pages are
// numbered from firstPage, of pages in all.
int SummaryPageCount(QPainter& painter, const QRectF& page, const QString& title, const QStringList& headings,
                     const std::vector<QStringList>& rows);
void PaintSummary(QPainter& painter, const QRectF& page, const QString& title, const QDateTime& made,
                  const QStringList& headings, const std::vector<QStringList>& rows, int firstPage, int pages,
                  const NewPageFunction& newPage);

// A summary table, then the report of each of its rows that has one, every
// page numbered of all the pages, which are counted first. reportOf gives
// the report of the row of this index, or none; a report is built again to
// be painted, so that a long batch holds one at a time. With progress, each
// page painted is told on standard error.
using ReportOfRow = std::function<std::optional<ReportContent>(std::size_t)>;
void PaintSummaryAndReports(QPainter& painter, const QRectF& page, const QString& title, const QDateTime& made,
                            const QStringList& headings, const std::vector<QStringList>& rows,
                            std::size_t reportRows, const ReportOfRow& reportOf, bool progress,
                            const NewPageFunction& newPage);

// Every page of a report in a PDF with real text and the drawing as vectors,
// whole or not at all; margins of 18 mm. On failure, why says why.
bool SaveReportPdf(const QString& path, Paper paper, PaperOrientation orientation, const ReportContent& report,
                   QString* why);
// The same on the paper and orientation a printer was set to.
bool SaveReportPdf(const QString& path, const QPageLayout& layout, const ReportContent& report, QString* why);
// The report's margins on this paper.
QPageLayout ReportPageLayout(const QPageSize& size, QPageLayout::Orientation orientation = QPageLayout::Portrait);
QPageLayout ReportPageLayout(Paper paper, PaperOrientation orientation);
