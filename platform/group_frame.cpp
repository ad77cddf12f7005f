/*
 * Draws a group box by hand as five lines and a caption, all placed from the widget's font and
 * FrameRect.
 */
#include "platform/group_frame.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

GroupFrame::GroupFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

QRect GroupFrame::FrameRect() const
{
    const int captionMiddle = fontMetrics().height() / 2;
    // With a font 13 pixels high the top edge lies at y = 6, the middle of a caption drawn from y
    // = 0.
    return rect().adjusted(0, captionMiddle, -1, -1);
}

void GroupFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const QRect frame = FrameRect();
    const int indent = metrics.averageCharWidth();
    // Half a character stays clear on both sides of the caption: at an average width of 6, the
    // line stops 3 pixels before it.
    const int gap = metrics.averageCharWidth() / 2;
    const int captionWidth = metrics.horizontalAdvance(title());

    painter.setPen(QPen(palette().color(QPalette::Dark), 1));
    const int left = frame.left(), right = frame.right(), top = frame.top(), bottom = frame.bottom();
    // The top line stops for the caption; everything else is one rectangle.
    painter.drawLine(left, top, left + indent - gap, top);
    // A caption wider than the frame would start this piece past the corner; the minimum holds it
    // at the right edge.
    painter.drawLine(std::min(right, left + indent + captionWidth + gap), top, right, top);
    painter.drawLine(left, top, left, bottom);
    painter.drawLine(left, bottom, right, bottom);
    painter.drawLine(right, top, right, bottom);

    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(QRect(left + indent, 0, captionWidth, metrics.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     title());
}
