#pragma once

class QFont;
class QPainter;
class QRectF;
struct CurvePlan;

// The curve in plan, north up, at one scale on both axes, fitted into area:
// the lane and the swept path, the alignment, PC, PI and PT, the stick
// vehicle, a scale bar and a north arrow. Without a plan it writes why.
void PaintCurvePlan(QPainter& painter, const QRectF& area, const CurvePlan& plan, const QFont& font);
