/*
 * Converts point sizes to device units and draws labels, text blocks, hatching, a scale bar and a
 * north arrow through one painter. Lines and boxes to keep clear collect in m_lines and m_taken;
 * PlaceLabel looks for a spot that IsFree accepts, then adds its own box. The order of calls
 * therefore matters: obstacles must be registered before the labels that should avoid them, and
 * earlier labels get the better places. Text and bar drawing leave their pen and font set on the
 * painter, while Hatch restores its state.
 */
#include "drawing/drawing_kit.h"

#include "core/common/number_text.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

double RoundLength(double atMost)
{
    // Written as a negation so that NaN is caught along with zero and negatives; log10 has no
    // usable result for these, and the caller still gets a positive length.
    if (!(atMost > 0) || !std::isfinite(atMost))
        return 1.0;
    // The power of ten at or below the value: 37 gives 10, then 50 is too long and 20 is returned;
    // 0.7 gives 0.1 and returns 0.5.
    const double power = std::pow(10.0, std::floor(std::log10(atMost)));
    for (double step : {5.0, 2.0, 1.0}) {
        if (step * power <= atMost)
            return step * power;
    }
    return power;
}

QString FeetLabel(double feet)
{
    std::string text;
    return QString::fromStdString(FormatFeet(text, feet));
}

DrawingKit::DrawingKit(QPainter& painter, const QRectF& area, const QFont& font)
    : m_painter(painter), m_area(area), m_font(font)
{
}

// A point is 1/72 inch, so 9 points are 12 units at 96 dpi, which is also assumed when the painter
// has no device.
double DrawingKit::Points(double points) const
{
    const QPaintDevice* device = m_painter.device();
    const double dpi = device ? device->logicalDpiY() : 96.0;
    return points * dpi / 72.0;
}

QPen DrawingKit::Pen(double weightPoints, Qt::PenStyle style, const QColor& colour) const
{
    QPen pen(colour, Points(weightPoints), style, Qt::FlatCap, Qt::RoundJoin);
    return pen;
}

QFont DrawingKit::Font(bool bold) const
{
    QFont font = m_font;
    font.setBold(bold);
    return font;
}

QFontMetricsF DrawingKit::Metrics(bool bold) const { return QFontMetricsF(Font(bold), m_painter.device()); }

// Stores the segments between neighbouring points; the polyline is not closed, and one with fewer
// than two points adds nothing.
void DrawingKit::AddObstacle(const QPolygonF& polyline)
{
    for (int i = 1; i < polyline.size(); ++i)
        m_lines.emplace_back(polyline[i - 1], polyline[i]);
}

void DrawingKit::AddObstacle(const QLineF& line) { m_lines.push_back(line); }

void DrawingKit::AddObstacle(const QRectF& rect) { m_taken.push_back(rect); }

namespace {
bool LineCrossesBox(const QLineF& line, const QRectF& box)
{
    // A line wholly inside the box crosses none of its edges, so the ends are tested first.
    if (box.contains(line.p1()) || box.contains(line.p2()))
        return true;
    const QLineF edges[] = {{box.topLeft(), box.topRight()},
                            {box.topRight(), box.bottomRight()},
                            {box.bottomRight(), box.bottomLeft()},
                            {box.bottomLeft(), box.topLeft()}};
    for (const QLineF& edge : edges) {
        if (line.intersects(edge, nullptr) == QLineF::BoundedIntersection)
            return true;
    }
    return false;
}
}  // namespace

// Boxes that only touch do not count as overlapping, so labels may sit edge to edge.
bool DrawingKit::IsFree(const QRectF& box) const
{
    if (!m_area.contains(box))
        return false;
    for (const QRectF& taken : m_taken) {
        if (taken.intersects(box))
            return false;
    }
    for (const QLineF& line : m_lines) {
        if (LineCrossesBox(line, box))
            return false;
    }
    return true;
}

QRectF DrawingKit::PlaceLabel(const QString& text, QPointF anchor, const QColor& colour, bool bold)
{
    const QFontMetricsF metrics = Metrics(bold);
    const QSizeF size(metrics.horizontalAdvance(text) + Points(2), metrics.height());
    const double gap = Points(3);
    // Around the anchor, nearest first: right, above, left, below, then the
    // corners, then further out.
    QRectF chosen;
    bool found = false;
    // Twelve rings, each three quarters of a text height further out, so the last lies 8.25
    // heights beyond the gap; the first free box wins.
    for (int ring = 0; ring < 12 && !found; ++ring) {
        const double d = gap + ring * size.height() * 0.75;
        const QPointF corners[] = {
            {anchor.x() + d, anchor.y() - size.height() / 2},
            {anchor.x() - size.width() / 2, anchor.y() - d - size.height()},
            {anchor.x() - d - size.width(), anchor.y() - size.height() / 2},
            {anchor.x() - size.width() / 2, anchor.y() + d},
            {anchor.x() + d, anchor.y() - d - size.height()},
            {anchor.x() - d - size.width(), anchor.y() - d - size.height()},
            {anchor.x() - d - size.width(), anchor.y() + d},
            {anchor.x() + d, anchor.y() + d},
        };
        for (QPointF corner : corners) {
            const QRectF box(corner, size);
            if (IsFree(box)) {
                chosen = box;
                found = true;
                break;
            }
        }
    }
    if (!found) {
        // Nowhere clear: right of the anchor, kept inside the area, on a
        // white ground so it still reads.
        chosen = QRectF(QPointF(anchor.x() + gap, anchor.y() - size.height() / 2), size);
        // The right limit is applied before the left one, so a label wider than the area starts at
        // its left edge and runs over on the right.
        chosen.moveLeft(std::min(chosen.left(), m_area.right() - size.width()));
        chosen.moveLeft(std::max(chosen.left(), m_area.left()));
        chosen.moveTop(std::min(std::max(chosen.top(), m_area.top()), m_area.bottom() - size.height()));
        m_painter.fillRect(chosen, Qt::white);
    }
    m_painter.setFont(Font(bold));
    m_painter.setPen(colour);
    m_painter.drawText(chosen, Qt::AlignCenter | Qt::TextSingleLine, text);
    m_taken.push_back(chosen);
    return chosen;
}

void DrawingKit::WriteBlock(const QString& text, const QRectF& box, int flags, const QColor& colour, bool bold)
{
    m_painter.setFont(Font(bold));
    m_painter.setPen(colour);
    m_painter.drawText(box, flags | Qt::TextWordWrap, text);
    m_taken.push_back(box);
}

void DrawingKit::Hatch(const QPolygonF& polygon, double spacingPoints, double weightPoints, const QColor& colour,
                       bool crossed)
{
    QPainterPath clip;
    clip.addPolygon(polygon);
    // Only what can show: a polygon may reach far beyond the drawing.
    const QRectF box = polygon.boundingRect().intersected(m_area);
    const double spacing = Points(spacingPoints);
    // A zero spacing would keep the loop below from ever ending.
    if (box.isEmpty() || !(spacing > 0))
        return;
    // The clip and pen are undone by restore, and IntersectClip keeps a clip the caller has set.
    m_painter.save();
    m_painter.setClipPath(clip, Qt::IntersectClip);
    m_painter.setPen(Pen(weightPoints, Qt::SolidLine, colour));
    // Lines at 45 degrees across the box, one way and, crossed, the other.
    const double span = box.width() + box.height();
    // Each line shifts left by the box height on its way down, so d must run to width plus height
    // to reach the bottom right corner: 40 for a box 30 by 10.
    for (double d = 0; d <= span; d += spacing) {
        m_painter.drawLine(QPointF(box.left() + d, box.top()), QPointF(box.left() + d - box.height(), box.bottom()));
        if (crossed)
            m_painter.drawLine(QPointF(box.right() - d, box.top()), QPointF(box.right() - d + box.height(), box.bottom()));
    }
    m_painter.restore();
}

void DrawingKit::WriteSentence(const QString& sentence)
{
    const double side = m_area.width() * 0.1;
    WriteBlock(sentence, m_area.adjusted(side, 0, -side, 0), Qt::AlignCenter);
}

QRectF DrawingKit::DrawScaleBar(QPointF bottomLeft, double devicePerFoot, double maxWidth)
{
    // The longest round length that fits: 150 units at 2 per foot are 75 ft, which gives a bar of
    // 50 ft, 100 units long.
    const double feet = RoundLength(maxWidth / devicePerFoot);
    const double length = feet * devicePerFoot;
    const double height = Points(4);
    const QFontMetricsF metrics = Metrics();
    const double textHeight = metrics.height();
    // The numbers stand under the bar, so bottomLeft is the bottom of their line and the bar sits
    // one text height above it.
    const double barTop = bottomLeft.y() - textHeight - height;
    QPainter& p = m_painter;
    // Two halves, one filled, so the bar reads in black and white.
    p.setPen(Pen(0.5));
    p.setBrush(Qt::black);
    p.drawRect(QRectF(bottomLeft.x(), barTop, length / 2, height));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(bottomLeft.x() + length / 2, barTop, length / 2, height));
    p.setBrush(Qt::NoBrush);
    p.setFont(Font());
    p.setPen(Qt::black);
    const QString end = QString::number(feet, 'g', 6) + QStringLiteral(" ft");
    const QString half = QString::number(feet / 2, 'g', 6);
    const double textTop = barTop + height;
    p.drawText(QRectF(bottomLeft.x() - Points(20), textTop, Points(40), textHeight), Qt::AlignHCenter, QStringLiteral("0"));
    p.drawText(QRectF(bottomLeft.x() + length / 2 - Points(20), textTop, Points(40), textHeight), Qt::AlignHCenter, half);
    const double endWidth = metrics.horizontalAdvance(end);
    p.drawText(QRectF(bottomLeft.x() + length - endWidth / 2, textTop, endWidth + Points(2), textHeight), Qt::AlignLeft, end);
    // Reaches 20 points left for the centred 0, and half the end label plus 2 points right, hence
    // 22 in the width.
    const QRectF box(bottomLeft.x() - Points(20), barTop, length + endWidth / 2 + Points(22), height + textHeight);
    m_taken.push_back(box);
    return box;
}

QRectF DrawingKit::DrawNorthArrow(QPointF top, double length)
{
    QPainter& p = m_painter;
    const double half = length * 0.22;
    const QFontMetricsF metrics = Metrics(true);
    // The N takes the line of text directly below top, and the tip starts under it.
    const QPointF tip(top.x(), top.y() + metrics.height());
    const QPointF base(tip.x(), tip.y() + length);
    // Half filled, half open: the conventional arrow, clear in black and white.
    QPolygonF left, right;
    // Both halves share the tip and a notch above the base: a length of 100 gives 22 to each side
    // and a notch 30 up.
    left << tip << QPointF(tip.x() - half, base.y()) << QPointF(tip.x(), base.y() - length * 0.3);
    right << tip << QPointF(tip.x() + half, base.y()) << QPointF(tip.x(), base.y() - length * 0.3);
    p.setPen(Pen(0.5));
    p.setBrush(Qt::black);
    p.drawPolygon(left);
    p.setBrush(Qt::white);
    p.drawPolygon(right);
    p.setBrush(Qt::NoBrush);
    p.setFont(Font(true));
    p.drawText(QRectF(top.x() - length, top.y(), 2 * length, metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("N"));
    const QRectF box(top.x() - half - Points(2), top.y(), 2 * half + Points(4), metrics.height() + length);
    m_taken.push_back(box);
    return box;
}
