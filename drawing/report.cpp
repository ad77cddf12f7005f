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
#include <cstdio>
#include <numeric>

namespace {

constexpr double kMarginMillimetres = 18.0;
// The type of the stamp and of the summary's cells, before any shrinking.
constexpr double kSmallPoints = 8.0;
// How far the type may shrink to keep a report on one page: the title
// block's first, then the rest, each from its own sizes down to
// kSmallestReportPoints for the 9 pt texts.
constexpr double kLeastScale = kSmallestReportPoints / 9.0;
struct Scales {
    double titleBlock;
    double rest;
};
constexpr Scales kScales[] = {
    {1.0, 1.0},         {0.9, 1.0},         {0.8, 1.0},         {0.75, 1.0},        {kLeastScale, 1.0},
    {kLeastScale, 0.9}, {kLeastScale, 0.8}, {kLeastScale, 0.75}, {kLeastScale, 0.7}, {kLeastScale, kLeastScale},
};

QFont ReportFont(double points, bool bold = false)
{
    QFont font = ProgramFont();
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// A text's lines as wrapped into the width: at blanks where it can, inside a
// word wider than the width, and at each line feed. Every character is kept
// but the blanks a line breaks at.
QStringList WrappedLines(QPaintDevice* device, const QFont& font, double width, const QString& text)
{
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    for (const QString& paragraph : normal.split(QLatin1Char('\n'))) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, font, device);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(width, 1.0));
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            while (!piece.isEmpty() && piece.back().isSpace())
                piece.chop(1);
            lines << piece;
        }
        layout.endLayout();
    }
    return lines;
}

struct PlacedText {
    QPointF baseline;
    QFont font;
    QString text;
};

struct PlacedRule {
    QLineF line;
    double width;
};

struct LaidPage {
    std::vector<PlacedText> texts;
    std::vector<PlacedRule> rules;
    QRectF drawing;  // empty: no drawing on this page
};

// Texts flowing down a page's body and on to the next pages: each band goes
// where the cursor is when it fits there, else at the top of the next page.
class Flow {
public:
    struct Cursor {
        std::size_t page = 0;
        double y = 0;
    };

    Flow(QPaintDevice* device, const QRectF& body) : m_device(device), m_body(body), m_pages(1) {}

    QPaintDevice* Device() const { return m_device; }
    const QRectF& Body() const { return m_body; }
    Cursor Top(std::size_t page) const { return {page, m_body.top()}; }
    double LineHeight(const QFont& font) const { return QFontMetricsF(font, m_device).height(); }

    // Where a band of this height goes; on a page of its own when it is
    // taller than any page.
    Cursor Fit(Cursor at, double height)
    {
        if (at.y + height <= m_body.bottom() + 1e-6 || at.y <= m_body.top() + 1e-6)
            return at;
        return Top(at.page + 1);
    }

    // The lines one under the other, the whole of them on one page when they
    // fit on one; returns the cursor under the last.
    Cursor Lines(Cursor at, const QFont& font, double left, double right, const QStringList& lines,
                 bool alignRight = false)
    {
        const QFontMetricsF metrics(font, m_device);
        const double height = metrics.height();
        at = KeepTogether(at, height * lines.size());
        for (const QString& line : lines) {
            at = Fit(at, height);
            const double x = alignRight ? right - metrics.horizontalAdvance(line) : left;
            Text(at, QPointF(x, at.y + metrics.ascent()), font, line);
            at.y += height;
        }
        return at;
    }

    Cursor Paragraph(Cursor at, const QFont& font, double left, double width, const QString& text)
    {
        return Lines(at, font, left, left + width, WrappedLines(m_device, font, width, text));
    }

    // Cells side by side, each wrapped in its column: line k of every cell
    // on one band, so a row split over two pages stays aligned. Each cell is
    // written whole before the next, so a reader of the text meets it in
    // one piece.
    Cursor Row(Cursor at, const QFont& font, const std::vector<std::pair<double, QStringList>>& cells)
    {
        const QFontMetricsF metrics(font, m_device);
        const double height = metrics.height();
        qsizetype lines = 0;
        for (const auto& cell : cells)
            lines = std::max(lines, cell.second.size());
        at = KeepTogether(at, height * lines);
        std::vector<Cursor> bands;
        for (qsizetype k = 0; k < lines; ++k) {
            at = Fit(at, height);
            bands.push_back(at);
            at.y += height;
        }
        for (const auto& [x, cellLines] : cells) {
            for (qsizetype k = 0; k < cellLines.size(); ++k) {
                const Cursor band = bands[static_cast<std::size_t>(k)];
                Text(band, QPointF(x, band.y + metrics.ascent()), font, cellLines[k]);
            }
        }
        return at;
    }

    void Rule(Cursor at, double width)
    {
        Page(at).rules.push_back({QLineF(m_body.left(), at.y, m_body.right(), at.y), width});
    }

    void Drawing(Cursor at, const QRectF& area) { Page(at).drawing = area; }

    static Cursor Later(Cursor a, Cursor b)
    {
        return a.page != b.page ? (a.page > b.page ? a : b) : (a.y > b.y ? a : b);
    }

    std::vector<LaidPage>& Pages() { return m_pages; }

private:
    LaidPage& Page(Cursor at)
    {
        if (at.page >= m_pages.size())
            m_pages.resize(at.page + 1);
        return m_pages[at.page];
    }

    void Text(Cursor at, QPointF baseline, const QFont& font, const QString& text)
    {
        Page(at).texts.push_back({baseline, font, text});
    }

    // A block that fits on a page starts on the next one rather than split.
    Cursor KeepTogether(Cursor at, double height)
    {
        return height <= m_body.height() ? Fit(at, height) : at;
    }

    QPaintDevice* m_device;
    QRectF m_body;
    std::vector<LaidPage> m_pages;
};

void PaintPage(QPainter& painter, const LaidPage& page)
{
    painter.setPen(Qt::black);
    for (const PlacedText& text : page.texts) {
        painter.setFont(text.font);
        painter.drawText(text.baseline, text.text);
    }
    for (const PlacedRule& rule : page.rules) {
        painter.setPen(QPen(Qt::black, rule.width));
        painter.drawLine(rule.line);
    }
    painter.setPen(Qt::black);
}

// The title on the left and the stamp on the right, on every page.
struct Header {
    QStringList title;
    QStringList stamp;
    double height = 0;
};

double SmallGap(QPaintDevice* device) { return QFontMetricsF(ReportFont(kSmallPoints), device).height(); }

QString StampText(const ReportContent& report, int page, int pages)
{
    // The time with its zone, so a record read elsewhere is not an hour out.
    return QStringLiteral("%1 %2\nTrelvik %3\n%4\nPage %5 of %6")
        .arg(QLocale::c().toString(report.made, QStringLiteral("yyyy-MM-dd HH:mm")), report.made.timeZoneAbbreviation(),
             report.version, report.units)
        .arg(page)
        .arg(pages);
}

double StampWidth(QPaintDevice* device)
{
    const QFontMetricsF small(ReportFont(kSmallPoints), device);
    return small.horizontalAdvance(QStringLiteral("0000-00-00 00:00 UTC+00:00")) + small.height();
}

Header ReportHeader(QPaintDevice* device, const QRectF& page, const ReportContent& report, int pageNumber, int pages)
{
    const double gap = SmallGap(device);
    const double stampWidth = StampWidth(device);
    Header header;
    header.title = WrappedLines(device, ReportFont(15, true), page.width() - stampWidth, report.title);
    header.stamp = WrappedLines(device, ReportFont(kSmallPoints), stampWidth, StampText(report, pageNumber, pages));
    header.height = std::max(header.title.size() * QFontMetricsF(ReportFont(15, true), device).height(),
                             std::max<qsizetype>(header.stamp.size(), 4) * gap) +
                    gap * 0.9;
    return header;
}

void PaintHeader(QPainter& painter, const QRectF& page, const Header& header)
{
    QPaintDevice* device = painter.device();
    Flow flow(device, page);
    const double gap = SmallGap(device);
    flow.Lines(flow.Top(0), ReportFont(15, true), page.left(), page.right(), header.title);
    flow.Lines(flow.Top(0), ReportFont(kSmallPoints), page.left(), page.right(), header.stamp, true);
    flow.Rule({0, page.top() + header.height - gap * 0.5}, gap / 16);
    PaintPage(painter, flow.Pages().front());
}

// The body's type at a scale, never below the smallest.
QFont BodyFont(double points, double scale, bool bold = false)
{
    return ReportFont(std::max(kSmallestReportPoints, points * scale), bold);
}

// What the report is filed under, who made and checked it, and its notes.
Flow::Cursor LayOutTitleBlock(Flow& flow, Flow::Cursor at, const ReportContent::TitleBlock& block, double scale)
{
    const QRectF& body = flow.Body();
    const double gap = SmallGap(flow.Device());
    const QFont font = BodyFont(9, scale);
    const std::pair<const char*, const QString*> fields[] = {
        {"Project", &block.project},      {"Road", &block.road},          {"Site or station", &block.site},
        {"Designed by", &block.designer}, {"Checked by", &block.checker},
    };
    const double cell = (body.width() - gap) / 3;
    for (int first : {0, 3}) {
        std::vector<std::pair<double, QStringList>> cells;
        for (int i = first; i < std::min(first + 3, 5); ++i) {
            const QString text = QString::fromLatin1(fields[i].first) + QStringLiteral(": ") +
                                 (fields[i].second->isEmpty() ? QStringLiteral("\u2014") : *fields[i].second);
            cells.push_back({body.left() + (i - first) * cell, WrappedLines(flow.Device(), font, cell - gap * 0.5, text)});
        }
        at = flow.Row(at, font, cells);
    }
    if (!block.notes.isEmpty())
        at = flow.Paragraph(at, font, body.left(), body.width(), QStringLiteral("Notes: ") + block.notes);
    return at;
}

// A two-column table of label and text under a heading.
Flow::Cursor LayOutTable(Flow& flow, Flow::Cursor at, double left, double width, const QString& heading,
                         const std::vector<ReportContent::Row>& rows, double scale)
{
    QPaintDevice* device = flow.Device();
    const QFont font = BodyFont(9, scale);
    const QFontMetricsF metrics(font, device);
    at = flow.Paragraph(at, BodyFont(10, scale, true), left, width, heading);
    at.y += metrics.height() * 0.2;
    // The texts keep to one line where they can; the labels wrap instead.
    double widest = 0;
    for (const ReportContent::Row& row : rows)
        widest = std::max(widest, metrics.horizontalAdvance(row.text));
    const double textWidth = std::min(width * 0.55, std::max(width * 0.3, widest + metrics.averageCharWidth()));
    const double labelWidth = width - textWidth - metrics.averageCharWidth();
    for (const ReportContent::Row& row : rows) {
        const QString text = row.text.isEmpty() ? QStringLiteral("(empty)") : row.text;
        at = flow.Row(at, font,
                      {{left, WrappedLines(device, font, labelWidth, row.label)},
                       {left + width - textWidth, WrappedLines(device, font, textWidth, text)}});
        at.y += metrics.height() * 0.25;
    }
    return at;
}

// The body of every page below the header, laid out with its type at scale.
std::vector<LaidPage> LayOutBody(QPaintDevice* device, const QRectF& body, const ReportContent& report, Scales scales)
{
    const double scale = scales.rest;
    Flow flow(device, body);
    const double gap = SmallGap(device);
    const double bodyGap = QFontMetricsF(BodyFont(kSmallPoints, scale), device).height();
    Flow::Cursor at = flow.Top(0);

    at = LayOutTitleBlock(flow, at, report.titleBlock, scales.titleBlock);
    at.y += gap * 0.3;
    flow.Rule(at, gap / 16);
    at.y += gap;

    // Inputs on the left, results on the right, one band per section; each
    // column runs on to the next page on its own.
    const double columnGap = gap * 2;
    const double half = (body.width() - columnGap) / 2;
    for (const ReportContent::Section& section : report.sections) {
        if (!section.heading.isEmpty()) {
            at = flow.Paragraph(at, BodyFont(11, scale, true), body.left(), body.width(), section.heading);
            at.y += bodyGap * 0.3;
        }
        const Flow::Cursor inputs = LayOutTable(flow, at, body.left(), half, QStringLiteral("Inputs"), section.inputs, scale);
        const Flow::Cursor results =
            LayOutTable(flow, at, body.left() + half + columnGap, half, QStringLiteral("Results"), section.results, scale);
        at = Flow::Later(inputs, results);
        at.y += bodyGap;
    }

    if (!report.method.isEmpty()) {
        at = flow.Paragraph(at, BodyFont(10, scale, true), body.left(), body.width(), QStringLiteral("Method"));
        at.y += bodyGap * 0.2;
        for (const QString& line : report.method)
            at = flow.Paragraph(at, BodyFont(kSmallPoints, scale), body.left(), body.width(), line);
        at.y += bodyGap * 0.5;
    }
    at = flow.Paragraph(at, BodyFont(10, scale, true), body.left(), body.width(), QStringLiteral("Messages"));
    at.y += bodyGap * 0.2;
    const QFont font = BodyFont(9, scale);
    if (report.messages.isEmpty()) {
        at = flow.Paragraph(at, font, body.left(), body.width(), QStringLiteral("None."));
    } else {
        // The corner message breaks its line before a blank; the report wraps it itself.
        for (const QString& message : report.messages) {
            at = flow.Paragraph(at, font, body.left(), body.width(),
                                QStringLiteral("\u2022 ") + QString(message).remove(QLatin1Char('\n')));
            at.y += bodyGap * 0.2;
        }
    }
    at.y += gap;

    // The drawing takes the rest of the last page, framed, when enough is
    // left for it to be read: no flatter than 1.8 wide to 1 high, about the
    // shape of a saved picture, so its labels keep their places. Else it
    // takes a page of its own.
    if (report.drawing) {
        const double least = std::min(body.height(), std::max({gap * 4, body.height() * 0.2, body.width() / 1.8}));
        if (body.bottom() - at.y < least)
            at = flow.Top(at.page + 1);
        flow.Drawing(at, QRectF(body.left(), at.y, body.width(), body.bottom() - at.y));
    }
    return std::move(flow.Pages());
}

struct LaidReport {
    std::vector<LaidPage> pages;
    double headerHeight = 0;
};

// Its own type on one page when it fits; else smaller, down to the smallest
// type, when that keeps it on one page; else its own type on as many pages
// as it takes.
LaidReport LayOutReport(QPaintDevice* device, const QRectF& page, const ReportContent& report)
{
    LaidReport laid;
    laid.headerHeight = ReportHeader(device, page, report, 1, 1).height;
    const QRectF body = page.adjusted(0, laid.headerHeight, 0, 0);
    std::vector<LaidPage> own = LayOutBody(device, body, report, kScales[0]);
    // Where even the smallest type takes more than a page, no size between
    // does either: a long text costs three layouts, not one per size.
    if (own.size() == 1 || LayOutBody(device, body, report, std::end(kScales)[-1]).size() > 1) {
        laid.pages = std::move(own);
        return laid;
    }
    for (Scales scales : kScales) {
        laid.pages = LayOutBody(device, body, report, scales);
        if (laid.pages.size() == 1)
            return laid;
    }
    return laid;
}

// The summary's type and the width of each column.
struct SummaryColumns {
    QFont font;
    QFont bold;
    std::vector<double> widths;
};

// Each column as wide as its widest cell where they all fit across the page,
// in smaller type if that makes them fit; where they cannot, the narrow
// ones keep their width and the others share the rest, their cells wrapping.
SummaryColumns SummaryColumnsFor(QPaintDevice* device, double pageWidth, const QStringList& headings,
                                 const std::vector<QStringList>& rows)
{
    const auto naturalAt = [&](double points) {
        const QFontMetricsF metrics(ReportFont(points), device);
        const QFontMetricsF boldMetrics(ReportFont(points, true), device);
        std::vector<double> widths(static_cast<std::size_t>(headings.size()), 0.0);
        const auto widen = [&](std::size_t c, const QString& cell, const QFontMetricsF& m) {
            for (const QString& line : QString(cell).replace(QLatin1Char('\r'), QLatin1Char('\n')).split(QLatin1Char('\n')))
                widths[c] = std::max(widths[c], m.horizontalAdvance(line));
        };
        for (std::size_t c = 0; c < widths.size(); ++c) {
            widen(c, headings[static_cast<qsizetype>(c)], boldMetrics);
            for (const QStringList& row : rows)
                widen(c, row.value(static_cast<qsizetype>(c)), metrics);
            widths[c] += metrics.averageCharWidth() * 2;
        }
        return widths;
    };
    SummaryColumns columns;
    // Widths grow with the type's size; measured once, at the largest.
    const std::vector<double> natural = naturalAt(kSmallPoints);
    const double total = std::accumulate(natural.begin(), natural.end(), 0.0);
    // Smaller type only when that saves every cell from wrapping.
    double points = kSmallPoints;
    while (points > kSmallestReportPoints && total * points / kSmallPoints > pageWidth)
        points -= 0.5;
    if (total * points / kSmallPoints > pageWidth)
        points = kSmallPoints;
    columns.font = ReportFont(points);
    columns.bold = ReportFont(points, true);
    columns.widths = points == kSmallPoints ? natural : naturalAt(points);
    double sum = std::accumulate(columns.widths.begin(), columns.widths.end(), 0.0);
    if (sum > pageWidth) {
        std::vector<std::size_t> order(columns.widths.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return columns.widths[a] < columns.widths[b]; });
        double left = pageWidth;
        std::size_t shared = order.size();
        for (std::size_t c : order) {
            const double share = left / static_cast<double>(shared);
            if (columns.widths[c] > share)
                columns.widths[c] = share;
            left -= columns.widths[c];
            --shared;
        }
        sum = pageWidth;
    }
    if (!columns.widths.empty())
        columns.widths.back() += pageWidth - sum;
    return columns;
}

Flow::Cursor LayOutSummaryRow(Flow& flow, Flow::Cursor at, const SummaryColumns& columns, const QFont& font,
                              const QStringList& cells)
{
    const QFontMetricsF metrics(font, flow.Device());
    std::vector<std::pair<double, QStringList>> laid;
    double x = flow.Body().left();
    for (std::size_t c = 0; c < columns.widths.size(); ++c) {
        const double width = columns.widths[c] - metrics.averageCharWidth();
        laid.push_back({x, WrappedLines(flow.Device(), font, width, cells.value(static_cast<qsizetype>(c)))});
        x += columns.widths[c];
    }
    at = flow.Row(at, font, laid);
    at.y += metrics.height() * 0.15;
    return at;
}

struct LaidSummary {
    std::vector<LaidPage> pages;
    QStringList title;
    double titleHeight = 0;
    QFont stampFont;
};

// The title and the stamp line on every page, the headings under them, then
// the rows; a row goes whole onto the next page when it fits on one.
LaidSummary LayOutSummary(QPaintDevice* device, const QRectF& page, const QString& title, const QStringList& headings,
                          const std::vector<QStringList>& rows)
{
    LaidSummary laid;
    const QFont titleFont = ReportFont(15, true);
    laid.title = WrappedLines(device, titleFont, page.width(), title);
    laid.stampFont = ReportFont(kSmallPoints);
    laid.titleHeight = laid.title.size() * QFontMetricsF(titleFont, device).height() +
                       QFontMetricsF(laid.stampFont, device).height() * 2;
    const SummaryColumns columns = SummaryColumnsFor(device, page.width(), headings, rows);
    // The headings' height, so that every page keeps room for them.
    Flow measure(device, page);
    const double headingHeight = LayOutSummaryRow(measure, measure.Top(0), columns, columns.bold, headings).y - page.top();
    Flow flow(device, page.adjusted(0, laid.titleHeight + headingHeight, 0, 0));
    Flow::Cursor at = flow.Top(0);
    for (const QStringList& row : rows)
        at = LayOutSummaryRow(flow, at, columns, columns.font, row);
    // Every page, rows or not, carries the headings.
    Flow headed(device, page.adjusted(0, laid.titleHeight, 0, 0));
    LayOutSummaryRow(headed, headed.Top(0), columns, columns.bold, headings);
    laid.pages = std::move(flow.Pages());
    for (LaidPage& p : laid.pages) {
        const LaidPage& h = headed.Pages().front();
        p.texts.insert(p.texts.end(), h.texts.begin(), h.texts.end());
    }
    return laid;
}

}  // namespace

bool ReportContent::TitleBlock::Empty() const
{
    return project.isEmpty() && road.isEmpty() && site.isEmpty() && designer.isEmpty() && checker.isEmpty() &&
           notes.isEmpty();
}

int ReportPageCount(QPainter& painter, const QRectF& page, const ReportContent& report)
{
    return static_cast<int>(LayOutReport(painter.device(), page, report).pages.size());
}

int PaintReport(QPainter& painter, const QRectF& page, const ReportContent& report, const NewPageFunction& newPage)
{
    const LaidReport laid = LayOutReport(painter.device(), page, report);
    const int own = static_cast<int>(laid.pages.size());
    const int pages = report.pages > 0 ? report.pages : report.page - 1 + own;
    for (int i = 0; i < own; ++i) {
        if (i > 0 && newPage)
            newPage();
        painter.save();
        PaintHeader(painter, page, ReportHeader(painter.device(), page, report, report.page + i, pages));
        const LaidPage& laidPage = laid.pages[static_cast<std::size_t>(i)];
        PaintPage(painter, laidPage);
        if (!laidPage.drawing.isEmpty()) {
            report.drawing(painter, laidPage.drawing.adjusted(1, 1, -1, -1));
            painter.setPen(QPen(Qt::black, SmallGap(painter.device()) / 20));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(laidPage.drawing);
        }
        painter.restore();
    }
    return own;
}

int SummaryPageCount(QPainter& painter, const QRectF& page, const QString& title, const QStringList& headings,
                     const std::vector<QStringList>& rows)
{
    return static_cast<int>(LayOutSummary(painter.device(), page, title, headings, rows).pages.size());
}

void PaintSummary(QPainter& painter, const QRectF& page, const QString& title, const QDateTime& made,
                  const QStringList& headings, const std::vector<QStringList>& rows, int firstPage, int pages,
                  const NewPageFunction& newPage)
{
    const LaidSummary laid = LayOutSummary(painter.device(), page, title, headings, rows);
    for (std::size_t i = 0; i < laid.pages.size(); ++i) {
        if (i > 0 && newPage)
            newPage();
        painter.save();
        Flow header(painter.device(), page);
        Flow::Cursor at = header.Lines(header.Top(0), ReportFont(15, true), page.left(), page.right(), laid.title);
        const QString stamp = QStringLiteral("%1 %2, page %3 of %4")
                                  .arg(QLocale::c().toString(made, QStringLiteral("yyyy-MM-dd HH:mm")),
                                       made.timeZoneAbbreviation())
                                  .arg(firstPage + static_cast<int>(i))
                                  .arg(pages);
        header.Paragraph(at, laid.stampFont, page.left(), page.width(), stamp);
        PaintPage(painter, header.Pages().front());
        PaintPage(painter, laid.pages[i]);
        painter.restore();
    }
}

QPageLayout ReportPageLayout(const QPageSize& size, QPageLayout::Orientation orientation)
{
    return QPageLayout(size, orientation,
                       QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
                       QPageLayout::Millimeter);
}

QPageLayout ReportPageLayout(Paper paper, PaperOrientation orientation)
{
    return ReportPageLayout(QPageSize(paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter),
                            orientation == PaperOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool SaveReportPdf(const QString& path, Paper paper, PaperOrientation orientation, const ReportContent& report,
                   QString* why)
{
    return SaveReportPdf(path, ReportPageLayout(paper, orientation), report, why);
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
        PaintReport(painter, QRectF(paper.translated(-paper.topLeft())), report, [&pdf] { pdf.newPage(); });
        painter.end();
    }
    return WriteWholeFile(path, bytes, why);
}

void PaintSummaryAndReports(QPainter& painter, const QRectF& page, const QString& title, const QDateTime& made,
                            const QStringList& headings, const std::vector<QStringList>& rows,
                            std::size_t reportRows, const ReportOfRow& reportOf, bool progress,
                            const NewPageFunction& newPage)
{
    const int summaryPages = SummaryPageCount(painter, page, title, headings, rows);
    int pages = summaryPages;
    for (std::size_t i = 0; i < reportRows; ++i) {
        if (const std::optional<ReportContent> report = reportOf(i))
            pages += ReportPageCount(painter, page, *report);
    }
    PaintSummary(painter, page, title, made, headings, rows, 1, pages, newPage);
    int pageNumber = summaryPages;
    for (std::size_t i = 0; i < reportRows; ++i) {
        std::optional<ReportContent> report = reportOf(i);
        if (!report)
            continue;
        report->page = pageNumber + 1;
        report->pages = pages;
        newPage();
        pageNumber += PaintReport(painter, page, *report, newPage);
        if (progress)
            std::fprintf(stderr, "\rtrelvik-calc: page %d of %d", pageNumber, pages);
    }
    if (progress)
        std::fprintf(stderr, "\n");
}
