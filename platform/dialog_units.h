#pragma once

#include <QFont>
#include <QRect>

// The font every dialog is laid out in: 8-point sans-serif.
QFont DialogFont();

// Dialog units scale with the dialog font: a horizontal unit is a quarter of
// the average character width, a vertical unit an eighth of the character
// height.
class DialogUnits {
public:
    DialogUnits(int averageCharWidth, int charHeight);
    static DialogUnits FromFont(const QFont& font);

    int ToPixelsX(int x) const;
    int ToPixelsY(int y) const;
    QRect ToPixels(int x, int y, int width, int height) const;

    int averageCharWidth() const { return m_averageCharWidth; }
    int charHeight() const { return m_charHeight; }

private:
    int m_averageCharWidth;
    int m_charHeight;
};
