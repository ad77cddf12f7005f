/*
 * Leaves the drawing to a function that the page supplies, and has screen readers told that the
 * widget is a graphic.
 */
#include "platform/drawing_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace {

// A screen reader names a drawing a graphic, with the page's name and the
// description of what it shows.
class DrawingViewAccessible : public QAccessibleWidget {
public:
    explicit DrawingViewAccessible(QWidget* view) : QAccessibleWidget(view, QAccessible::Graphic) {}
};

QAccessibleInterface* DrawingViewAccessibility(const QString& className, QObject* object)
{
    // The widget check makes the cast below valid; a null result leaves other objects to Qt's
    // other factories.
    if (className == QLatin1String("DrawingView") && object && object->isWidgetType())
        return new DrawingViewAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace

DrawingView::DrawingView(QWidget* parent) : QWidget(parent)
{
    // The static's initializer runs once, however many views are made, so the factory is installed
    // a single time.
    static const bool installed = [] {
        QAccessible::installFactory(DrawingViewAccessibility);
        return true;
    }();
    (void)installed;
    // Qt no longer clears the background, so paintEvent has to fill the whole rectangle itself,
    // even without a paint function.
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
