#include "cli/calc_commands.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

namespace {
// Qt's own notes (about its runtime folder, say) are not for scripts; only
// its errors reach stderr.
void KeepOnlyQtErrors(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        fprintf(stderr, "%s\n", qPrintable(message));
}
}  // namespace

int main(int argc, char* argv[])
{
    qInstallMessageHandler(KeepOnlyQtErrors);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Pictures need fonts, which need a GUI application; it never shows a
    // window, and needs no display.
    std::unique_ptr<QCoreApplication> application;
    if (NeedsPainting(arguments)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    return RunCalcCommand(QCoreApplication::arguments());
}
