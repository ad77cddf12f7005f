/*
 * Draws a scene given in points with y running down into any rectangle of a Qt paint device,
 * stretching it to fill that rectangle. PaintSceneInto sizes the area in points, has the scene
 * built for that size and hands it to PaintScene, which walks the items in their order, so later
 * items cover earlier ones. Each item sets the pen and brush it needs, because the painter's state
 * carries over from the item before. The two axes have their own scales, and texts get extra care
 * so that they match the widths the scene measured.
 */
#include "drawing/scene_painter.h"

#include "core/scene/font_widths.h"
#include "core/scene/scene_kit.h"
#include "res/program_font.h"

#include <QPaintDevice>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

QColor ColourOf(Colour c) { return QColor(c.r, c.g, c.b); }

// Solid leaves the switch by its break, so a value outside the three cases also ends as a solid
// line.
Qt::PenStyle StyleOf(Dash dash)
{
    switch (dash) {
    case Dash::Dashed:
        return Qt::DashLine;
    case Dash::DashDot:
        return Qt::DashDotLine;
    case Dash::Solid:
        break;
    }
    return Qt::SolidLine;
}

}  // namespace

QSizeF PointsOf(const QPainter& painter, const QRectF& area)
{
    // The vertical resolution serves both directions, and a painter without a device counts as 96
    // dots per inch. At 96, an area of 960 by 480 pixels gives 960 * 72 / 96 = 720 by 360 points.
    const QPaintDevice* device = painter.device();
    const double dpi = device ? device->logicalDpiY() : 96.0;
    return QSizeF(area.width() * 72.0 / dpi, area.height() * 72.0 / dpi);
}

void PaintScene(QPainter& painter, const QRectF& area, const Scene& scene)
{
    // Clip, render hint, pen, brush and font all change below; this save needs its restore on both
    // ways out, the early return included.
    painter.save();
    painter.setClipRect(area);
    painter.fillRect(area, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    // Written as a negated comparison so that NaN is caught along with zero and negative sizes,
    // before the divisions below. The area has already been filled white by then.
    if (!(scene.width > 0) || !(scene.height > 0)) {
        painter.restore();
        return;
    }
    const double sx = area.width() / scene.width, sy = area.height() / scene.height;
    const auto map = [&](ScenePoint p) { return QPointF(area.left() + p.x * sx, area.top() + p.y * sy); };
    const auto polygon = [&](const std::vector<ScenePoint>& points) {
        QPolygonF mapped;
        mapped.reserve(static_cast<int>(points.size()));
        for (ScenePoint p : points)
            mapped << map(p);
        return mapped;
    };
    // Stroke widths follow the vertical scale alone, so a line keeps one thickness in all
    // directions even when sx and sy differ.
    const auto pen = [&](const Stroke& s) {
        return QPen(ColourOf(s.colour), s.width * sy, StyleOf(s.dash), Qt::FlatCap, Qt::RoundJoin);
    };
    QPaintDevice* device = painter.device();
    const double dpi = device ? device->logicalDpiY() : 96.0;
    const FontWidths& widths = RegularWidths();
    // The ascent as a fraction of the font size: 900 of 1000 units would put the baseline 9 points
    // below the top of a text of size 10.
    const double ascent = static_cast<double>(widths.ascent) / widths.unitsPerEm;

    for (const SceneItem& item : scene.items) {
        if (const auto* line = std::get_if<ScenePolyline>(&item)) {
            painter.setPen(pen(line->stroke));
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(polygon(line->points));
        } else if (const auto* area = std::get_if<ScenePolygon>(&item)) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ColourOf(area->fill));
            painter.drawPolygon(polygon(area->points));
        } else if (const auto* circle = std::get_if<SceneCircle>(&item)) {
            painter.setPen(pen(circle->stroke));
            painter.setBrush(circle->filled ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
            painter.drawEllipse(map(circle->centre), circle->radius * sx, circle->radius * sy);
        } else if (const auto* arc = std::get_if<SceneArc>(&item)) {
            painter.setPen(pen(arc->stroke));
            painter.setBrush(Qt::NoBrush);
            const QPointF centre = map(arc->centre);
            const QRectF box(centre.x() - arc->radius * sx, centre.y() - arc->radius * sy, 2 * arc->radius * sx,
                             2 * arc->radius * sy);
            // The path moves to the arc's first point before drawing; otherwise arcTo would add a
            // straight line to it from the path's origin. Qt takes both angles in degrees,
            // counter-clockwise from three o'clock.
            QPainterPath path;
            path.arcMoveTo(box, arc->startAngle);
            path.arcTo(box, arc->startAngle, arc->sweep);
            painter.drawPath(path);
        } else if (const auto* text = std::get_if<SceneText>(&item)) {
            QFont font = ProgramFont();
            font.setBold(text->bold);
            // The scene measured its texts by the font's own advances: no
            // kerning, no hinting, so the ink lands in the measured box.
            font.setKerning(false);
            font.setHintingPreference(QFont::PreferNoHinting);
            // Points of the scene to the device's points, so the font's
            // pixels are the scene's size times the scale.
            font.setPointSizeF(text->size * sy * 72.0 / dpi);
            painter.setFont(font);
            const SceneBox box = text->Bounds();
            if (text->opaque)
                painter.fillRect(QRectF(map({box.left, box.top}), map({box.Right(), box.Bottom()})), Qt::white);
            painter.setPen(ColourOf(text->colour));
            const QString shown = QString::fromStdString(text->text);
            const double width = TextWidth(text->text, text->size, text->bold);
            const double baseline = text->size * ascent;
            // The font engine's own width at this size may differ a little
            // from the scene's measure; the text is fitted to the measure.
            const double drawn = QFontMetricsF(font, device).horizontalAdvance(shown);
            // A measured width of 50 at a scale of 2 against 98 drawn gives 100 / 98, a stretch of
            // about 2 percent. A text with no drawn width, such as an empty one, keeps 1 and
            // avoids dividing by zero.
            const double fit = drawn > 0 ? width * sx / drawn : 1.0;
            // The moves, turn and stretch belong to this text alone; without the inner save the
            // next item would be drawn through them.
            painter.save();
            if (text->vertical) {
                painter.translate(map({text->at.x + baseline, text->at.y}));
                // After the quarter turn the text's own x axis points up the page, so the anchor
                // shift below runs along the text: a centred one starts half its width further
                // down.
                painter.rotate(-90);
                const double start = text->anchor == Anchor::Left ? 0 : text->anchor == Anchor::Centre ? -width / 2 : -width;
                painter.translate(start * sx, 0);
            } else {
                painter.translate(map({box.left, text->at.y + baseline}));
            }
            painter.scale(fit, 1.0);
            painter.drawText(QPointF(0, 0), shown);
            painter.restore();
        }
    }
    painter.restore();
}

// When the builder keeps the size it is given, the scale comes out as device dots per point, so
// text and strokes have their true size at any area.
void PaintSceneInto(QPainter& painter, const QRectF& area, const SceneFunction& build)
{
    const QSizeF points = PointsOf(painter, area);
    PaintScene(painter, area, build(points.width(), points.height()));
}
