#pragma once

#include <QWidget>

#include <functional>

class QPainter;

// A control that its page paints: the page says how, the view repaints
// whenever it is shown or resized.
class DrawingView : public QWidget {
    Q_OBJECT

public:
    using Paint = std::function<void(QPainter&, const QRectF&)>;

    explicit DrawingView(QWidget* parent);
    void SetPaint(Paint paint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Paint m_paint;
};
