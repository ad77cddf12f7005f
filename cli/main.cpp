#include "cli/calc_commands.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    return RunCalcCommand(QCoreApplication::arguments());
}
