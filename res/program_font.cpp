#include "res/program_font.h"

#include <QStringList>

QFont ProgramFont()
{
    QFont font;
    // The templates were laid out for a narrow sans-serif; these share the
    // widths of the common office sans-serif, so the labels fit their items.
    font.setFamilies(QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                 QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica"),
                                 QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}
