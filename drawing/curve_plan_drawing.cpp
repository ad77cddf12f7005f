#include "drawing/curve_plan_drawing.h"

#include "core/common/number_text.h"
#include "core/curve/curve_plan.h"
#include "drawing/drawing_kit.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kAxleWidth = 8.0;             // ft, how wide the stick vehicle's axles are drawn

// Plan feet to device units: north up, one scale on both axes.
class PlanView {
public:
    PlanView(const QRectF& world, const QRectF& box)
    {
        m_scale = std::min(box.width() / std::max(world.width(), 1e-9), box.height() / std::max(world.height(), 1e-9));
        m_world = world;
        m_origin = QPointF(box.center().x() - world.center().x() * m_scale, box.center().y() + world.center().y() * m_scale);
    }
    QPointF operator()(PlanPoint p) const { return {m_origin.x() + p.x * m_scale, m_origin.y() - p.y * m_scale}; }
    double Scale() const { return m_scale; }

private:
    QRectF m_world;
    QPointF m_origin;
    double m_scale = 1.0;
};

// The plan's road: the incoming run, the arc, the outgoing run.
struct Road {
    const CurvePlan& plan;
    double run;  // ft of tangent drawn before the PC and after the PT

    double OutsideSign() const { return plan.turnsRight ? -1.0 : 1.0; }  // offsets are to the right

    // A line offset from the alignment: offsetOutside ft on the tangents,
    // arcOffsetOutside ft on the arc (negative: inside).
    std::vector<PlanPoint> Edge(double offsetOutside, double arcOffsetOutside, int arcSteps) const
    {
        std::vector<PlanPoint> points;
        const double right = OutsideSign() * offsetOutside;
        points.push_back(plan.OnTangent(true, -run, right));
        points.push_back(plan.OnTangent(true, 0.0, right));
        for (int i = 0; i <= arcSteps; ++i)
            points.push_back(plan.OnArc(plan.radius + arcOffsetOutside, double(i) / arcSteps));
        points.push_back(plan.OnTangent(false, 0.0, right));
        points.push_back(plan.OnTangent(false, run, right));
        return points;
    }
};

QPolygonF Map(const PlanView& view, const std::vector<PlanPoint>& points)
{
    QPolygonF polygon;
    polygon.reserve(static_cast<int>(points.size()));
    for (PlanPoint p : points)
        polygon << view(p);
    return polygon;
}

std::vector<PlanPoint> ArcPoints(const CurvePlan& plan, double distanceFromCentre, int steps)
{
    std::vector<PlanPoint> points;
    for (int i = 0; i <= steps; ++i)
        points.push_back(plan.OnArc(distanceFromCentre, double(i) / steps));
    return points;
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A key to the line styles, in the bottom right corner; returns its box.
QRectF DrawLegend(DrawingKit& kit, const QRectF& area, bool offTracking)
{
    QPainter& p = kit.Painter();
    struct Entry {
        const char* text;
        int kind;
    };
    std::vector<Entry> entries = {{"Alignment (front axle)", 0}, {"Lane edge", 1}};
    if (offTracking) {
        entries.push_back({"Rear-axle path", 2});
        entries.push_back({"Swept path", 3});
    }
    const double line = kit.LineHeight();
    const double swatch = kit.Points(22);
    double width = 0;
    for (const Entry& e : entries)
        width = std::max(width, kit.Metrics().horizontalAdvance(QString::fromLatin1(e.text)));
    const QRectF box(area.right() - width - swatch - kit.Points(8), area.bottom() - line * entries.size(),
                     width + swatch + kit.Points(8), line * entries.size());
    double y = box.top();
    for (const Entry& e : entries) {
        const QRectF sample(box.left(), y + line * 0.25, swatch, line * 0.5);
        switch (e.kind) {
        case 0:
            p.setPen(kit.Pen(1.6));
            p.drawLine(QPointF(sample.left(), sample.center().y()), QPointF(sample.right(), sample.center().y()));
            break;
        case 1:
            p.setPen(kit.Pen(0.5));
            p.drawLine(QPointF(sample.left(), sample.center().y()), QPointF(sample.right(), sample.center().y()));
            break;
        case 2:
            p.setPen(kit.Pen(0.9, Qt::DashLine));
            p.drawLine(QPointF(sample.left(), sample.center().y()), QPointF(sample.right(), sample.center().y()));
            break;
        case 3:
            kit.Hatch(QPolygonF(sample), 3.0, 0.4, Qt::darkGray);
            break;
        }
        p.setPen(Qt::black);
        p.setFont(kit.Font());
        p.drawText(QRectF(sample.right() + kit.Points(4), y, width + kit.Points(4), line), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromLatin1(e.text));
        y += line;
    }
    kit.AddObstacle(box);
    return box;
}

}  // namespace

void PaintCurvePlan(QPainter& painter, const QRectF& area, const CurvePlan& plan, const QFont& font)
{
    painter.save();
    painter.setClipRect(area);
    painter.fillRect(area, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawingKit kit(painter, area, font);
    if (!plan.drawable) {
        kit.WriteSentence(Text(plan.reason));
        painter.restore();
        return;
    }

    const double line = kit.LineHeight();
    const QRectF inner = area.adjusted(line, line, -line, -line);
    // Beyond about three radii the PI would shrink the curve to nothing.
    const bool piOffDrawing = plan.tangentLength > 3.0 * plan.radius;
    const Road road{plan, piOffDrawing ? 0.6 * plan.radius : std::max(0.5 * plan.tangentLength, 0.25 * plan.radius)};
    const double outside = plan.LaneOutsideOffset();
    const double tangentHalf = plan.TangentLaneHalfWidth();
    const double insideOnArc = plan.hasOffTracking ? plan.LaneInsideOffset() : tangentHalf;

    // What must fit: the lane, and the PI when it is in view.
    const int coarse = 64;
    std::vector<PlanPoint> extent = road.Edge(tangentHalf, outside, coarse);
    const std::vector<PlanPoint> insideEdge = road.Edge(-tangentHalf, -insideOnArc, coarse);
    extent.insert(extent.end(), insideEdge.begin(), insideEdge.end());
    if (!piOffDrawing)
        extent.push_back(plan.pi);
    double minX = extent.front().x, maxX = minX, minY = extent.front().y, maxY = minY;
    for (PlanPoint p : extent) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Room for the north arrow above and the scale bar, notes and key below.
    const QRectF drawingBox = inner.adjusted(line * 2, line * 3, -line * 2, -line * 5.5);
    const PlanView view(QRectF(QPointF(minX, minY), QPointF(maxX, maxY)), drawingBox);
    const double arcDevice = plan.radius * plan.centralAngle * kPi / 180.0 * view.Scale();
    const int steps = std::clamp(static_cast<int>(arcDevice / kit.Points(2)), 8, 4000);

    const QPolygonF outerEdge = Map(view, road.Edge(tangentHalf, outside, steps));
    const QPolygonF innerEdge = Map(view, road.Edge(-tangentHalf, -insideOnArc, steps));
    const QPolygonF alignment = Map(view, road.Edge(0.0, 0.0, steps));

    // The lane, lightly shaded, then the swept path hatched over it.
    QPolygonF lane = outerEdge;
    for (int i = innerEdge.size() - 1; i >= 0; --i)
        lane << innerEdge[i];
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(238, 238, 238));
    painter.drawPolygon(lane);
    QPolygonF rearPath;
    if (plan.hasOffTracking) {
        rearPath = Map(view, ArcPoints(plan, plan.radius - plan.offTracking, steps));
        QPolygonF band = Map(view, ArcPoints(plan, plan.radius, steps));
        for (int i = rearPath.size() - 1; i >= 0; --i)
            band << rearPath[i];
        kit.Hatch(band, 3.0, 0.4, Qt::darkGray);
    }
    painter.setBrush(Qt::NoBrush);

    painter.setPen(kit.Pen(0.5));
    painter.drawPolyline(outerEdge);
    painter.drawPolyline(innerEdge);
    kit.AddObstacle(outerEdge);
    kit.AddObstacle(innerEdge);
    if (plan.hasOffTracking) {
        painter.setPen(kit.Pen(0.9, Qt::DashLine));
        painter.drawPolyline(rearPath);
        kit.AddObstacle(rearPath);
    }
    painter.setPen(kit.Pen(1.6));
    painter.drawPolyline(alignment);
    kit.AddObstacle(alignment);

    const QPointF pc = view(plan.pc), pt = view(plan.pt), pi = view(plan.pi);
    if (!piOffDrawing) {
        const QPolygonF tangents = QPolygonF() << pc << pi << pt;
        painter.setPen(kit.Pen(0.5, Qt::DashDotLine));
        painter.drawPolyline(tangents);
        kit.AddObstacle(tangents);
    }

    // The stick vehicle: axles as bars across the path, joined by its length.
    if (plan.hasOffTracking) {
        const QPointF front = view(plan.vehicleFront), rear = view(plan.vehicleRear);
        painter.setPen(kit.Pen(2.0));
        painter.drawLine(rear, front);
        kit.AddObstacle(QLineF(rear, front));
        const QLineF body(rear, front);
        const QLineF across = body.normalVector().unitVector();
        const QPointF half = (across.p2() - across.p1()) * (kAxleWidth / 2 * view.Scale());
        for (QPointF axle : {front, rear}) {
            const QLineF bar(axle - half, axle + half);
            painter.drawLine(bar);
            kit.AddObstacle(bar);
        }
    }

    const double mark = kit.Points(2.5);
    painter.setPen(kit.Pen(0.8));
    painter.setBrush(Qt::white);
    std::vector<std::pair<QPointF, QString>> points = {{pc, QStringLiteral("PC")}, {pt, QStringLiteral("PT")}};
    if (!piOffDrawing)
        points.emplace_back(pi, QStringLiteral("PI"));
    for (const auto& [where, name] : points) {
        painter.drawEllipse(where, mark, mark);
        kit.AddObstacle(QRectF(where - QPointF(mark, mark), where + QPointF(mark, mark)));
    }
    painter.setBrush(Qt::NoBrush);

    // Everything drawn: now the texts, each where it covers nothing.
    const QRectF arrow = kit.DrawNorthArrow(QPointF(inner.right() - kit.Points(10), inner.top()), kit.Points(24));
    (void)arrow;
    kit.DrawScaleBar(QPointF(inner.left() + kit.Points(6), inner.bottom()), view.Scale(), inner.width() / 4);
    DrawLegend(kit, inner, plan.hasOffTracking);

    for (const auto& [where, name] : points)
        kit.PlaceLabel(name, where, Qt::black, true);
    const QString delta = QStringLiteral("\u0394 = ") + Text(plan.centralAngleText);
    kit.PlaceLabel(delta, view(plan.OnArc(plan.radius + outside, 0.5)));
    kit.PlaceLabel(QStringLiteral("R = ") + Text(plan.radiusText), view(plan.OnArc(plan.radius + outside, 0.72)));
    kit.PlaceLabel(QStringLiteral("L = ") + Text(NumberBoxText(plan.curveLength)) + QStringLiteral(" ft"),
                   view(plan.OnArc(plan.radius + outside, 0.28)));
    if (plan.hasOffTracking) {
        kit.PlaceLabel(QStringLiteral("T = ") + Text(plan.offTrackingText),
                       view(plan.OnArc(plan.radius - plan.offTracking, 0.62)));
        kit.PlaceLabel(QStringLiteral("W = ") + Text(plan.laneWidthText),
                       view(plan.OnArc(plan.radius - insideOnArc, 0.38)));
        kit.PlaceLabel(QStringLiteral("E = ") + Text(plan.effectiveLengthText),
                       (view(plan.vehicleFront) + view(plan.vehicleRear)) / 2);
    }

    // Notes at the foot, above the scale bar.
    QStringList notes;
    notes << QString::fromLatin1(plan.turnsRight ? "Right turn." : "Left turn.");
    if (piOffDrawing)
        notes << QStringLiteral("The PI lies off the drawing, %1 from the PC.").arg(FeetLabel(plan.tangentLength));
    if (!plan.hasOffTracking)
        notes << Text(plan.offTrackingReason);
    const double notesTop = inner.bottom() - line * 5.2;
    kit.WriteBlock(notes.join(QLatin1Char(' ')),
                   QRectF(inner.left(), notesTop, inner.width() * 0.62, line * 2.4), Qt::AlignLeft | Qt::AlignTop);
    painter.restore();
}
