/*
 * Picks the unit system the program starts in from the stored setting, with the locale as the
 * fallback, and stores a new choice under the same key.
 */
#include "app/unit_choice.h"

#include <QLocale>
#include <QSettings>

namespace {
const QString kUnitsKey = QStringLiteral("units");

QSettings ProgramSettings() { return QSettings(QStringLiteral("Trelvik"), QStringLiteral("Trelvik")); }
}  // namespace

UnitSystem UnitsOfLocale(const QLocale& locale)
{
    if (locale.language() == QLocale::C || locale.territory() == QLocale::AnyTerritory)
        return UnitSystem::UsCustomary;
    // The United Kingdom's Qt system is "imperial", but its road design is metric.
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? UnitSystem::UsCustomary : UnitSystem::Metric;
}

UnitSystem StartingUnits()
{
    const QString chosen = ProgramSettings().value(kUnitsKey).toString();
    // A stored text that names no unit system is no error: it falls back to the locale.
    return UnitSystemNamed(chosen.toStdString()).value_or(UnitsOfLocale(QLocale()));
}

void RememberUnits(UnitSystem system)
{
    ProgramSettings().setValue(kUnitsKey, QString::fromLatin1(UnitSystemName(system)));
}
