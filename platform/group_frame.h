#pragma once

#include <QGroupBox>

// A group box as a dialog template means it: the rectangle includes the
// caption, and the frame's top edge runs through the middle of the caption
// line, interrupted by the caption. Qt's styles put the caption above the
// frame instead, which pushes the frame's top line into the first row.
class GroupFrame : public QGroupBox {
    Q_OBJECT

public:
    explicit GroupFrame(const QString& caption, QWidget* parent);

    // The frame's lines, in the widget's own coordinates.
    QRect FrameRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
