#include "drawing/report.h"

#include "res/program_font.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>

namespace {

constexpr double kMarginMillimetres = 18.0;
constexpr int kMostRowLines = 4;

QFont ReportFont(double points, bool bold = false)
{
    QFont font = ProgramFont();
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Writes text wrapped into the width at top, never below bottom: lines that
// do not fit are left out and the last one written ends in an ellipsis.
// Returns the height it took.
double WriteWrapped(QPainter& painter, const QFont& font, const QRectF& column, double top, const QString& text,
                    int flags = Qt::AlignLeft, double bottom = 1e12)
{
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font, painter.device());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(column.width());
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    const double height = metrics.height();
    double y = top;
    for (int i = 0; i < lines.size() && y + height <= bottom; ++i) {
        QString shown = lines[i];
        const bool last = i + 1 == lines.size() || y + 2 * height > bottom;
        if (last && i + 1 < lines.size())
            shown = metrics.elidedText(shown + QStringLiteral(" \u2026\u2026"), Qt::ElideRight, column.width());
        const double width = metrics.horizontalAdvance(shown);
        const double x = flags & Qt::AlignRight ? column.right() - width : column.left();
        painter.drawText(QPointF(x, y + metrics.ascent()), shown);
        y += height;
    }
    return y - top;
}

// A two-column table of label and text under a heading; returns its height.
double WriteTable(QPainter& painter, const QRectF& column, double top, const QString& heading,
                  const std::vector<ReportContent::Row>& rows, double bottom)
{
    const QFont headingFont = ReportFont(10, true);
    const QFont font = ReportFont(9);
    const QFontMetricsF metrics(font, painter.device());
    double y = top + WriteWrapped(painter, headingFont, column, top, heading, Qt::AlignLeft, bottom);
    y += metrics.height() * 0.2;
    // The texts keep to one line where they can; the labels wrap instead.
    double widest = 0;
    for (const ReportContent::Row& row : rows)
        widest = std::max(widest, metrics.horizontalAdvance(row.text));
    const double textWidth = std::min(column.width() * 0.55, std::max(column.width() * 0.3, widest + metrics.averageCharWidth()));
    const QRectF labels(column.left(), 0, column.width() - textWidth - metrics.averageCharWidth(), 0);
    const QRectF texts(column.right() - textWidth, 0, textWidth, 0);
    painter.setPen(QPen(Qt::gray, 0));
    for (const ReportContent::Row& row : rows) {
        painter.setPen(Qt::black);
        // A row holds a few lines at most, so one long text cannot take the
        // page from the rest of the report.
        const double rowBottom = std::min(bottom, y + metrics.height() * kMostRowLines);
        const double labelHeight = WriteWrapped(painter, font, labels, y, row.label, Qt::AlignLeft, rowBottom);
        const double textHeight = WriteWrapped(painter, font, texts, y,
                                               row.text.isEmpty() ? QStringLiteral("(empty)") : row.text, Qt::AlignLeft,
                                               rowBottom);
        y += std::max(labelHeight, textHeight) + metrics.height() * 0.25;
    }
    return y - top;
}

}  // namespace

bool ReportContent::TitleBlock::Empty() const
{
    return project.isEmpty() && road.isEmpty() && site.isEmpty() && designer.isEmpty() && checker.isEmpty() &&
           notes.isEmpty();
}

void PaintReport(QPainter& painter, const QRectF& page, const ReportContent& report)
{
    painter.save();
    painter.setPen(Qt::black);
    const QFont titleFont = ReportFont(15, true);
    const QFont smallFont = ReportFont(8);
    const QFontMetricsF small(smallFont, painter.device());
    const double gap = small.height();

    double y = page.top();
    // The time with its zone, so a record read elsewhere is not an hour out.
    const QString stamp = QStringLiteral("%1 %2\nTrelvik %3\n%4\nPage %5 of %6")
                              .arg(QLocale::c().toString(report.made, QStringLiteral("yyyy-MM-dd HH:mm")),
                                   report.made.timeZoneAbbreviation(), report.version, report.units)
                              .arg(report.page)
                              .arg(report.pages);
    const double stampWidth = small.horizontalAdvance(QStringLiteral("0000-00-00 00:00 UTC+00:00")) + gap;
    const QRectF titleColumn(page.left(), 0, page.width() - stampWidth, 0);
    const double titleHeight = WriteWrapped(painter, titleFont, titleColumn, y, report.title);
    WriteWrapped(painter, smallFont, QRectF(page.right() - stampWidth, 0, stampWidth, 0), y, stamp, Qt::AlignRight);
    y += std::max(titleHeight, small.height() * 4) + gap * 0.4;
    painter.setPen(QPen(Qt::black, small.height() / 16));
    painter.drawLine(QPointF(page.left(), y), QPointF(page.right(), y));
    painter.setPen(Qt::black);
    y += gap * 0.5;

    // The title block: what the design is filed under, who made and checked it.
    const ReportContent::TitleBlock& block = report.titleBlock;
    const std::pair<const char*, const QString*> fields[] = {
        {"Project", &block.project}, {"Road", &block.road},       {"Site or station", &block.site},
        {"Designed by", &block.designer}, {"Checked by", &block.checker},
    };
    const QFont blockFont = ReportFont(9);
    const QFontMetricsF blockMetrics(blockFont, painter.device());
    const double cell = (page.width() - gap) / 3;
    for (int i = 0; i < 5; ++i) {
        const QRectF column(page.left() + (i % 3) * cell, 0, cell - gap * 0.5, 0);
        const QString text = QString::fromLatin1(fields[i].first) + QStringLiteral(": ") +
                             (fields[i].second->isEmpty() ? QStringLiteral("\u2014") : *fields[i].second);
        WriteWrapped(painter, blockFont, column, y + (i / 3) * blockMetrics.height(), text, Qt::AlignLeft,
                     y + (i / 3 + 1) * blockMetrics.height());
    }
    y += blockMetrics.height() * 2;
    if (!block.notes.isEmpty())
        y += WriteWrapped(painter, blockFont, page, y, QStringLiteral("Notes: ") + block.notes, Qt::AlignLeft,
                          std::min(page.bottom(), y + blockMetrics.height() * 2));
    y += gap * 0.3;
    painter.setPen(QPen(Qt::black, small.height() / 16));
    painter.drawLine(QPointF(page.left(), y), QPointF(page.right(), y));
    painter.setPen(Qt::black);
    y += gap;

    // Inputs on the left, results on the right, one band per section.
    const double columnGap = gap * 2;
    const QRectF left(page.left(), 0, (page.width() - columnGap) / 2, 0);
    const QRectF right(page.left() + left.width() + columnGap, 0, left.width(), 0);
    for (const ReportContent::Section& section : report.sections) {
        if (!section.heading.isEmpty())
            y += WriteWrapped(painter, ReportFont(11, true), page, y, section.heading, Qt::AlignLeft, page.bottom()) +
                 gap * 0.3;
        const double inputs = WriteTable(painter, left, y, QStringLiteral("Inputs"), section.inputs, page.bottom());
        const double results = WriteTable(painter, right, y, QStringLiteral("Results"), section.results, page.bottom());
        y += std::max(inputs, results) + gap;
    }

    if (!report.method.isEmpty()) {
        y += WriteWrapped(painter, ReportFont(10, true), page, y, QStringLiteral("Method"), Qt::AlignLeft, page.bottom()) +
             gap * 0.2;
        for (const QString& line : report.method)
            y += WriteWrapped(painter, ReportFont(8), page, y, line, Qt::AlignLeft,
                              std::min(page.bottom(), y + small.height() * 4.5));
        y += gap * 0.5;
    }
    y += WriteWrapped(painter, ReportFont(10, true), page, y, QStringLiteral("Messages"), Qt::AlignLeft, page.bottom()) +
         gap * 0.2;
    if (report.messages.isEmpty()) {
        y += WriteWrapped(painter, ReportFont(9), page, y, QStringLiteral("None."), Qt::AlignLeft, page.bottom()) + gap * 0.2;
    } else {
        // The corner message breaks its line before a blank; the report wraps it itself.
        for (const QString& message : report.messages) {
            y += WriteWrapped(painter, ReportFont(9), page, y,
                              QStringLiteral("\u2022 ") + QString(message).remove(QLatin1Char('\n')), Qt::AlignLeft,
                              std::min(page.bottom(), y + small.height() * 1.2 * kMostRowLines)) +
                 gap * 0.2;
        }
    }
    y += gap;

    // The drawing takes the rest of the page, framed; with too little left
    // for it to be read, a sentence says so.
    const double least = std::max(gap * 4, page.height() * 0.2);
    if (report.drawing && page.bottom() - y < least) {
        WriteWrapped(painter, ReportFont(9), page, y,
                     QStringLiteral("The drawing does not fit on this page beside these texts; save it as a picture."),
                     Qt::AlignLeft, page.bottom());
    } else if (report.drawing) {
        const QRectF area(page.left(), y, page.width(), page.bottom() - y);
        report.drawing(painter, area.adjusted(1, 1, -1, -1));
        painter.setPen(QPen(Qt::black, small.height() / 20));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area);
    }
    painter.restore();
}

std::size_t SummaryRowsPerPage(QPainter& painter, const QRectF& page)
{
    const QFontMetricsF metrics(ReportFont(8), painter.device());
    const double heading = QFontMetricsF(ReportFont(15, true), painter.device()).height() * 3;
    return static_cast<std::size_t>(std::max(1.0, (page.height() - heading) / (metrics.height() * 1.15) - 2));
}

std::size_t PaintSummary(QPainter& painter, const QRectF& page, const QString& title, const QDateTime& made,
                         const QStringList& headings, const std::vector<QStringList>& rows, std::size_t first,
                         int pageNumber, int pages)
{
    painter.save();
    painter.setPen(Qt::black);
    const QFont font = ReportFont(8);
    const QFontMetricsF metrics(font, painter.device());
    double y = page.top();
    y += WriteWrapped(painter, ReportFont(15, true), page, y, title);
    WriteWrapped(painter, font, page, y,
                 QStringLiteral("%1 %2, page %3 of %4")
                     .arg(QLocale::c().toString(made, QStringLiteral("yyyy-MM-dd HH:mm")), made.timeZoneAbbreviation())
                     .arg(pageNumber)
                     .arg(pages));
    y += metrics.height() * 2;
    // Columns as wide as their widest cell, the last one taking the rest.
    const int columns = headings.size();
    std::vector<double> widths(static_cast<std::size_t>(columns), 0.0);
    for (int c = 0; c < columns; ++c) {
        widths[c] = metrics.horizontalAdvance(headings[c]);
        for (const QStringList& row : rows)
            widths[c] = std::max(widths[c], metrics.horizontalAdvance(row.value(c)));
        widths[c] = std::min(widths[c] + metrics.averageCharWidth() * 2, page.width() / 4);
    }
    const auto line = [&](const QStringList& cells, bool bold) {
        double x = page.left();
        QFont f = font;
        f.setBold(bold);
        painter.setFont(f);
        for (int c = 0; c < columns; ++c) {
            const double w = c + 1 == columns ? page.right() - x : widths[c];
            const QString cell = metrics.elidedText(cells.value(c), Qt::ElideRight, w - metrics.averageCharWidth());
            painter.drawText(QPointF(x, y + metrics.ascent()), cell);
            x += w;
        }
        y += metrics.height() * 1.15;
    };
    line(headings, true);
    const std::size_t fit = SummaryRowsPerPage(painter, page);
    std::size_t written = 0;
    for (std::size_t i = first; i < rows.size() && written < fit; ++i, ++written)
        line(rows[i], false);
    painter.restore();
    return written;
}

QPageLayout ReportPageLayout(const QPageSize& size, QPageLayout::Orientation orientation)
{
    return QPageLayout(size, orientation,
                       QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
                       QPageLayout::Millimeter);
}

bool SaveReportPdf(const QString& path, Paper paper, const ReportContent& report, QString* why)
{
    return SaveReportPdf(path, ReportPageLayout(QPageSize(paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter)),
                         report, why);
}

bool SaveReportPdf(const QString& path, const QPageLayout& layout, const ReportContent& report, QString* why)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setTitle(report.title);
        pdf.setCreator(QStringLiteral("Trelvik ") + report.version);
        pdf.setPageLayout(layout);
        QPainter painter;
        if (!painter.begin(&pdf)) {
            if (why)
                *why = QStringLiteral("the PDF could not be started");
            return false;
        }
        const QRect paper = pdf.pageLayout().paintRectPixels(pdf.resolution());
        PaintReport(painter, QRectF(paper.translated(-paper.topLeft())), report);
        painter.end();
    }
    return WriteWholeFile(path, bytes, why);
}
