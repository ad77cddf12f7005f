#include "platform/drawing_view.h"

#include <QPainter>

DrawingView::DrawingView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DrawingView::SetPaint(Paint paint)
{
    m_paint = std::move(paint);
    update();
}

void DrawingView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (m_paint)
        m_paint(painter, QRectF(rect()));
}
