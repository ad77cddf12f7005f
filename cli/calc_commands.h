#pragma once

#include <QStringList>

// Each command does what its page does on a fresh start: the page's
// defaults, the chosen vehicle or mode, the given values in their boxes,
// then Apply (or Check). Returns the process exit status.
int RunCalcCommand(const QStringList& arguments);

// Whether the arguments ask for a picture or a report, which need fonts and
// painting, and so a GUI application (on no display).
bool NeedsPainting(const QStringList& arguments);
