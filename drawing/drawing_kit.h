#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

// The largest 1, 2 or 5 times a power of ten that is at most the value: the
// lengths of scale bars and the steps of axis ticks.
double RoundLength(double atMost);

// What every drawing shares: line weights in points, text in the program's
// font, and labels that keep clear of the lines and of each other. Weights
// and sizes follow the device's resolution, so a drawing looks the same on
// screen, in an image, an SVG or a PDF.
class DrawingKit {
public:
    DrawingKit(QPainter& painter, const QRectF& area, const QFont& font);

    QPainter& Painter() { return m_painter; }
    const QRectF& Area() const { return m_area; }
    double Points(double points) const;  // in device units
    QPen Pen(double weightPoints, Qt::PenStyle style = Qt::SolidLine, const QColor& colour = Qt::black) const;
    QFont Font(bool bold = false) const;
    QFontMetricsF Metrics(bool bold = false) const;
    double LineHeight() const { return Metrics().height(); }

    // Lines that labels must not cover.
    void AddObstacle(const QPolygonF& polyline);
    void AddObstacle(const QLineF& line);
    void AddObstacle(const QRectF& rect);

    // Writes the text near anchor, at the first place around it that covers
    // no line, no other label and stays inside the area; returns its box.
    QRectF PlaceLabel(const QString& text, QPointF anchor, const QColor& colour = Qt::black, bool bold = false);
    // Writes text into a box of its own, wrapping as needed; the box is then taken.
    void WriteBlock(const QString& text, const QRectF& box, int flags, const QColor& colour = Qt::black,
                    bool bold = false);
    bool IsFree(const QRectF& box) const;
    // One sentence in place of a drawing, centred, a tenth of the width
    // clear on either side.
    void WriteSentence(const QString& sentence);

    // Fills the polygon with parallel lines spaced in points, drawn as
    // lines so they keep their spacing on every device.
    void Hatch(const QPolygonF& polygon, double spacingPoints, double weightPoints, const QColor& colour,
               bool crossed = false);

    // A bar of a round length with its ticks and "0 ... n ft", its left end
    // at bottomLeft, at most maxWidth long. Returns its box.
    QRectF DrawScaleBar(QPointF bottomLeft, double devicePerFoot, double maxWidth);
    // An arrow pointing up with an "N" over it; top is the tip.
    QRectF DrawNorthArrow(QPointF top, double length);

private:
    QPainter& m_painter;
    QRectF m_area;
    QFont m_font;
    std::vector<QLineF> m_lines;
    std::vector<QRectF> m_taken;
};

// Feet as a drawing label shows them: "254.6 ft".
QString FeetLabel(double feet);
