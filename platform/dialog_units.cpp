/*
 * Turns template measurements into pixels: FromFont measures a font once, and the converters scale
 * by the two numbers kept from it.
 */
#include "platform/dialog_units.h"

#include "res/program_font.h"

#include <QFontMetrics>

QFont DialogFont() { return ProgramFont(); }

DialogUnits::DialogUnits(int averageCharWidth, int charHeight)
    : m_averageCharWidth(averageCharWidth), m_charHeight(charHeight)
{
}

DialogUnits DialogUnits::FromFont(const QFont& font)
{
    const QFontMetrics metrics(font);
    // The average over the 52 letters, rounded to the nearest pixel.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // letters / 26 is twice the average width, so adding 1 before halving rounds it: 338 pixels
    // give 13, then 14 / 2 = 7.
    return DialogUnits((letters / 26 + 1) / 2, metrics.height());
}

namespace {
// value x numerator / denominator, rounded to the nearest pixel.
int Scale(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    // Division truncates toward zero, so a negative product is rounded by its magnitude: 42 / 4
    // gives 11 and -42 / 4 gives -11.
    return static_cast<int>(product >= 0 ? (product + half) / denominator : -((-product + half) / denominator));
}
}  // namespace

int DialogUnits::ToPixelsX(int x) const { return Scale(x, m_averageCharWidth, 4); }

int DialogUnits::ToPixelsY(int y) const { return Scale(y, m_charHeight, 8); }

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const
{
    return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(width), ToPixelsY(height));
}
