#pragma once

#include <QFont>

// The program's 8-point sans-serif, for dialogs and drawings alike.
QFont ProgramFont();
