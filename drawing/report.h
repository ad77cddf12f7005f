#pragma once

#include "drawing/picture_file.h"

#include <QDateTime>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;
class QRectF;

// One filed page from one calculator: what was typed, what came out, what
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
    int page = 1, pages = 1;
};

// A table of one line per row under a title, as many rows as fit from
// first; returns how many it wrote.
std::size_t PaintSummary(QPainter& painter, const QRectF& page, const QString& title, const QDateTime& made,
                         const QStringList& headings, const std::vector<QStringList>& rows, std::size_t first,
                         int pageNumber, int pages);
// How many rows of the summary fit on a page of this height.
std::size_t SummaryRowsPerPage(QPainter& painter, const QRectF& page);

enum class Paper { Letter, A4 };

// Lays the report out on one page whose printable area is page.
void PaintReport(QPainter& painter, const QRectF& page, const ReportContent& report);

// A one-page PDF with real text and the drawing as vectors, whole or not at
// all; margins of 18 mm. On failure, why says why.
bool SaveReportPdf(const QString& path, Paper paper, const ReportContent& report, QString* why);
// The same on the paper and orientation a printer was set to.
bool SaveReportPdf(const QString& path, const QPageLayout& layout, const ReportContent& report, QString* why);
// The report's margins on this paper.
QPageLayout ReportPageLayout(const QPageSize& size, QPageLayout::Orientation orientation = QPageLayout::Portrait);
