#include "drawing/dip_profile_drawing.h"

#include "core/dip/clearance_profile.h"
#include "drawing/drawing_kit.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QColor kContactRed(204, 0, 0);

// The largest of the usual exaggerations that still fits, never below 1.
int RoundExaggeration(double fill)
{
    int chosen = 1;
    for (int step : {2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000}) {
        if (step <= fill)
            chosen = step;
    }
    return chosen;
}

class ProfileView {
public:
    ProfileView(double fromX, double toX, double lowY, double highY, const QRectF& box) : m_box(box)
    {
        const double length = std::max(toX - fromX, 1e-9);
        const double height = std::max(highY - lowY, 1e-9);
        m_exaggeration = RoundExaggeration((box.height() / height) / (box.width() / length));
        m_scaleX = std::min(box.width() / length, box.height() / (height * m_exaggeration));
        m_scaleY = m_scaleX * m_exaggeration;
        m_fromX = fromX;
        // Centred up and down in the box.
        m_originY = box.center().y() + (lowY + highY) / 2 * m_scaleY;
        m_left = box.left() + (box.width() - length * m_scaleX) / 2;
    }
    QPointF operator()(double x, double y) const { return {m_left + (x - m_fromX) * m_scaleX, m_originY - y * m_scaleY}; }
    double X(double x) const { return m_left + (x - m_fromX) * m_scaleX; }
    double Y(double y) const { return m_originY - y * m_scaleY; }
    double FeetAtY(double deviceY) const { return (m_originY - deviceY) / m_scaleY; }
    int Exaggeration() const { return m_exaggeration; }
    const QRectF& Box() const { return m_box; }

private:
    QRectF m_box;
    int m_exaggeration = 1;
    double m_scaleX = 1, m_scaleY = 1, m_fromX = 0, m_originY = 0, m_left = 0;
};

QString Text(const std::string& text) { return QString::fromStdString(text); }

QString Number(double value) { return QString::number(value, 'g', 8); }

void DrawAxes(DrawingKit& kit, const ProfileView& view, double fromX, double toX, double lowY, double highY)
{
    QPainter& p = kit.Painter();
    const QRectF& box = view.Box();
    p.setPen(kit.Pen(0.5));
    p.drawRect(box);
    kit.AddObstacle(QPolygonF(box));
    p.setFont(kit.Font());
    const QFontMetricsF metrics = kit.Metrics();
    const double tick = kit.Points(3);

    const double xStep = RoundLength((toX - fromX) / 6);
    for (double x = std::ceil(fromX / xStep) * xStep; x <= toX + 1e-9; x += xStep) {
        const double dx = view.X(x);
        if (dx < box.left() - 0.5 || dx > box.right() + 0.5)
            continue;
        p.drawLine(QPointF(dx, box.bottom()), QPointF(dx, box.bottom() + tick));
        const QString label = Number(x);
        const double w = metrics.horizontalAdvance(label) + kit.Points(2);
        const QRectF where(dx - w / 2, box.bottom() + tick, w, metrics.height());
        p.drawText(where, Qt::AlignCenter, label);
        kit.AddObstacle(where);
    }
    const double yStep = RoundLength((highY - lowY) / 5);
    const double top = view.FeetAtY(box.top()), bottom = view.FeetAtY(box.bottom());
    for (double y = std::ceil(bottom / yStep) * yStep; y <= top + 1e-9; y += yStep) {
        const double dy = view.Y(y);
        p.drawLine(QPointF(box.left() - tick, dy), QPointF(box.left(), dy));
        const QString label = Number(std::fabs(y) < yStep * 1e-6 ? 0.0 : y);
        const double w = metrics.horizontalAdvance(label) + kit.Points(2);
        const QRectF where(box.left() - tick - w - kit.Points(1), dy - metrics.height() / 2, w, metrics.height());
        p.drawText(where, Qt::AlignRight | Qt::AlignVCenter, label);
        kit.AddObstacle(where);
    }
    const QString xTitle = QStringLiteral("Distance along the road, ft");
    const QRectF xTitleBox(box.left(), box.bottom() + tick + metrics.height(), box.width(), metrics.height());
    p.drawText(xTitleBox, Qt::AlignHCenter, xTitle);
    kit.AddObstacle(xTitleBox);
    p.save();
    p.translate(box.left() - tick - metrics.horizontalAdvance(QStringLiteral("-00.00")) - metrics.height() * 1.2,
                box.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-box.height() / 2, 0, box.height(), metrics.height()), Qt::AlignHCenter, QStringLiteral("Height, ft"));
    p.restore();
}

}  // namespace

DipProfileMarks PaintDipProfile(QPainter& painter, const QRectF& area, const ClearanceProfile& profile,
                                const QFont& font)
{
    DipProfileMarks marks;
    painter.save();
    painter.setClipRect(area);
    painter.fillRect(area, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawingKit kit(painter, area, font);
    if (!profile.drawable) {
        kit.WriteSentence(Text(profile.reason));
        painter.restore();
        return marks;
    }

    const double line = kit.LineHeight();
    const QFontMetricsF metrics = kit.Metrics();
    const QRectF box = area.adjusted(metrics.horizontalAdvance(QStringLiteral("-00.00")) + line * 2.5, line * 2.2,
                                     -line, -line * 6.5);
    const GroundProfile& ground = profile.ground;
    const ClearanceFinding& v = profile.vehicle;
    const int budget = std::max(16, static_cast<int>(box.width() / kit.Points(0.5)));
    const std::vector<ProfilePoint> points = ground.Sample(profile.fromX, profile.toX, budget);

    double lowY = points.front().y, highY = lowY;
    for (const ProfilePoint& pt : points) {
        lowY = std::min(lowY, pt.y);
        highY = std::max(highY, pt.y);
    }
    if (profile.hasVehicle) {
        highY = std::max({highY, v.rearY + v.lift, v.frontY + v.lift});
        lowY = std::min({lowY, v.rearY + v.lift, v.frontY + v.lift});
    }
    // Some air above and earth below, and never a flat line filling the box.
    const double span = std::max(highY - lowY, (profile.toX - profile.fromX) / 1000.0);
    highY += span * 0.25;
    lowY -= span * 0.06;
    const ProfileView view(profile.fromX, profile.toX, lowY, highY, box);

    DrawAxes(kit, view, profile.fromX, profile.toX, lowY, highY);

    QPolygonF groundLine;
    groundLine.reserve(static_cast<int>(points.size()));
    for (const ProfilePoint& pt : points)
        groundLine << view(pt.x, pt.y);
    painter.save();
    painter.setClipRect(box);
    QPolygonF earth = groundLine;
    earth << QPointF(groundLine.back().x(), box.bottom()) << QPointF(groundLine.front().x(), box.bottom());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(225, 225, 225));
    painter.drawPolygon(earth);
    painter.setBrush(Qt::NoBrush);
    // Where the transition begins and ends.
    painter.setPen(kit.Pen(0.4, Qt::DashLine));
    for (double x : {ground.TransitionStart(), ground.TransitionEnd()}) {
        const QLineF mark(view(x, ground.HeightAt(x)), QPointF(view.X(x), box.bottom()));
        painter.drawLine(mark);
        kit.AddObstacle(mark);
    }
    painter.setPen(kit.Pen(1.4));
    painter.drawPolyline(groundLine);
    kit.AddObstacle(groundLine);
    painter.restore();

    QStringList notes;
    if (profile.hasVehicle) {
        const QPointF rear = view(v.rearX, v.rearY), front = view(v.frontX, v.frontY);
        const QPointF rearUnder = view(v.rearX, v.rearY + v.lift), frontUnder = view(v.frontX, v.frontY + v.lift);
        auto underside = [&](double x) { return v.rearY + v.slope * (x - v.rearX) + v.lift; };

        // The underside below the ground: red, cross-hatched for black and white.
        if (v.bottomsOut) {
            QPolygonF above, below;
            auto add = [&](double x) {
                const double g = ground.HeightAt(x), u = underside(x);
                if (g > u) {
                    above << view(x, g);
                    below << view(x, u);
                }
            };
            add(v.rearX);
            for (const ProfilePoint& pt : points) {
                if (pt.x > v.rearX && pt.x < v.frontX)
                    add(pt.x);
            }
            add(v.pointX);
            add(v.frontX);
            if (!above.isEmpty()) {
                std::vector<std::pair<QPointF, QPointF>> pairs;
                for (int i = 0; i < above.size(); ++i)
                    pairs.emplace_back(above[i], below[i]);
                std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first.x() < b.first.x(); });
                QPolygonF region;
                for (const auto& pr : pairs)
                    region << pr.first;
                for (auto it = pairs.rbegin(); it != pairs.rend(); ++it)
                    region << it->second;
                painter.setPen(kit.Pen(0.8, Qt::SolidLine, kContactRed));
                painter.setBrush(kContactRed);
                painter.drawPolygon(region);
                painter.setBrush(Qt::NoBrush);
                kit.Hatch(region, 2.5, 0.3, Qt::black, true);
            }
        }

        painter.setPen(kit.Pen(0.5, Qt::DashLine));
        painter.drawLine(rear, front);
        painter.setPen(kit.Pen(2.0, Qt::SolidLine, v.bottomsOut ? kContactRed : Qt::black));
        painter.drawLine(rearUnder, frontUnder);
        painter.setPen(kit.Pen(0.8));
        painter.drawLine(rear, rearUnder);
        painter.drawLine(front, frontUnder);
        kit.AddObstacle(QLineF(rear, front));
        kit.AddObstacle(QLineF(rearUnder, frontUnder));
        kit.AddObstacle(QLineF(rear, rearUnder));
        kit.AddObstacle(QLineF(front, frontUnder));
        const double wheel = kit.Points(4);
        painter.setPen(kit.Pen(1.0));
        painter.setBrush(Qt::white);
        for (QPointF w : {rear, front}) {
            const QPointF centre(w.x(), w.y() - wheel);
            painter.drawEllipse(centre, wheel, wheel);
            kit.AddObstacle(QRectF(centre - QPointF(wheel, wheel), centre + QPointF(wheel, wheel)));
        }
        painter.setBrush(Qt::NoBrush);

        // The point of the minimum and its gap.
        const QPointF point = view(v.pointX, v.pointY);
        marks.minimumPoint = painter.transform().map(point);
        const QPointF over(point.x(), view.Y(v.pointY + v.gap));
        const double m = kit.Points(3.5);
        if (v.bottomsOut) {
            painter.setPen(kit.Pen(1.6, Qt::SolidLine, kContactRed));
            painter.drawLine(point + QPointF(-m, -m), point + QPointF(m, m));
            painter.drawLine(point + QPointF(-m, m), point + QPointF(m, -m));
            kit.AddObstacle(QRectF(point - QPointF(m, m), point + QPointF(m, m)));
            kit.PlaceLabel(QStringLiteral("BOTTOMS OUT, %1 in").arg(Text(profile.minClearanceText)), point, kContactRed, true);
        } else {
            painter.setPen(kit.Pen(0.8));
            painter.drawLine(point, over);
            const QPolygonF tip = QPolygonF() << point << point + QPointF(-m / 2, -m) << point + QPointF(m / 2, -m);
            painter.setBrush(Qt::black);
            painter.drawPolygon(tip);
            painter.setBrush(Qt::NoBrush);
            kit.AddObstacle(QLineF(point, over));
            kit.AddObstacle(tip.boundingRect());
            const QString gap = v.contactFound ? Text(profile.minClearanceText) + QStringLiteral(" in")
                                               : QStringLiteral("\u2265 ") + Text(profile.minClearanceText) + QStringLiteral(" in");
            kit.PlaceLabel(gap, (point + over) / 2);
        }
        kit.PlaceLabel(QStringLiteral("Rear wheel"), view(v.rearX, v.rearY + v.lift));
        kit.PlaceLabel(QStringLiteral("Front wheel"), view(v.frontX, v.frontY + v.lift));

        notes << QStringLiteral("Vehicle %1 ft long, clearance %2 ft.").arg(Number(profile.vehicleLength), Number(profile.vehicleClearance));
        if (v.bottomsOut)
            notes << QStringLiteral("It bottoms out %1 from its front wheel (minimum clearance %2 in).")
                         .arg(Text(profile.contactDistanceText), Text(profile.minClearanceText));
        else if (v.contactFound)
            notes << QStringLiteral("Minimum clearance %1 in, %2 from its front wheel.")
                         .arg(Text(profile.minClearanceText), Text(profile.contactDistanceText));
        else
            notes << QStringLiteral("No point under it comes closer than its clearance (%1 in).")
                         .arg(Text(profile.minClearanceText));
    } else {
        notes << Text(profile.noVehicleReason);
    }

    // The pieces and their grades.
    const double approachMid = (profile.fromX + ground.TransitionStart()) / 2;
    const double reverseMid = (ground.TransitionEnd() + profile.toX) / 2;
    const double transitionMid = (ground.TransitionStart() + ground.TransitionEnd()) / 2;
    kit.PlaceLabel(QStringLiteral("Approach grade ") + Text(profile.approachGradeText), view(approachMid, ground.HeightAt(approachMid)));
    kit.PlaceLabel(QStringLiteral("Transition, chord ") + Text(profile.chordLengthText),
                   view(transitionMid, ground.HeightAt(transitionMid)));
    kit.PlaceLabel(QStringLiteral("Reverse grade ") + Text(profile.reverseGradeText), view(reverseMid, ground.HeightAt(reverseMid)));

    const QString exaggeration = view.Exaggeration() == 1
                                     ? QStringLiteral("True scale: heights not exaggerated.")
                                     : QStringLiteral("Vertical exaggeration %1\u00d7").arg(view.Exaggeration());
    kit.WriteBlock(exaggeration, QRectF(box.left(), area.top() + line * 0.4, box.width(), line * 1.4), Qt::AlignLeft | Qt::AlignTop,
                   Qt::black, true);
    kit.WriteBlock(notes.join(QLatin1Char(' ')), QRectF(box.left(), box.bottom() + line * 3.4, box.width(), line * 2.8),
                   Qt::AlignLeft | Qt::AlignTop, v.bottomsOut && profile.hasVehicle ? kContactRed : Qt::black,
                   v.bottomsOut && profile.hasVehicle);
    painter.restore();
    return marks;
}
