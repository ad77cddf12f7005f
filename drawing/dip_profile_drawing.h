#pragma once

#include <QPointF>

#include <optional>

class QFont;
class QPainter;
class QRectF;
struct ClearanceProfile;

// Where the drawing put what a reader looks for first, in device units.
struct DipProfileMarks {
    std::optional<QPointF> minimumPoint;  // the ground point of the minimum clearance
};

// The ground under the clearance check in profile, heights at a stated round
// exaggeration, with the vehicle where the check found it closest to the
// ground; bottoming out in red and hatched. Without a profile it writes why.
DipProfileMarks PaintDipProfile(QPainter& painter, const QRectF& area, const ClearanceProfile& profile,
                                const QFont& font);
