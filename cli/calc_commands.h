#pragma once

#include <QStringList>

// Each command does what its page does on a fresh start: the page's
// defaults, the chosen vehicle or mode, the given values in their boxes,
// then Apply (or Check). Returns the process exit status.
int RunCalcCommand(const QStringList& arguments);

// Whether the arguments ask for a PNG or a PDF, which need fonts and
// painting, and so a GUI application (on no display) and the painting module.
bool NeedsPainting(const QStringList& arguments);
