/*
 * Starts the command-line calculator and decides, before any Qt application object exists, which
 * of two entry points runs it. A run whose arguments ask for painting loads the painting module
 * and hands argc and argv to its entry function, whose result becomes the exit status. Other runs
 * build a QCoreApplication and call RunCalcCommand directly. A module that cannot be loaded, or
 * lacks the entry function, ends the run with status 1.
 */
#include "cli/calc_commands.h"

#include <QCoreApplication>

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// Qt's own notes (about its runtime folder, say) are not for scripts; only
// its errors reach stderr.
void KeepOnlyQtErrors(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        fprintf(stderr, "%s\n", qPrintable(message));
}

// The painting module beside the program (a build) or in its library
// folder (an installed program).
void* LoadPaintingModule()
{
    char self[PATH_MAX] = {};
    // readlink() adds no terminating zero, so the string is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string folder = length > 0 ? std::string(self, static_cast<std::size_t>(length)) : std::string();
    // The + 1 keeps the slash: /opt/bin/tool gives /opt/bin/.
    folder = folder.substr(0, folder.rfind('/') + 1);
    for (const std::string& path : {folder + "trelvik-calc-paint.so", folder + "../" TRELVIK_MODULE_DIR "/trelvik-calc-paint.so"}) {
        if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
            return module;
    }
    fprintf(stderr, "trelvik-calc: the painting module was not found beside the program: %s\n", dlerror());
    return nullptr;
}

}  // namespace

int main(int argc, char* argv[])
{
    qInstallMessageHandler(KeepOnlyQtErrors);
    // QCoreApplication::arguments() needs an application object, and the module must create its
    // own, so the list is built by hand.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (NeedsPainting(arguments)) {
        void* module = LoadPaintingModule();
        if (!module)
            return 1;
        using Main = int (*)(int, char**);
        const auto paintingMain = reinterpret_cast<Main>(dlsym(module, "trelvik_calc_painting_main"));
        if (!paintingMain) {
            fprintf(stderr, "trelvik-calc: the painting module is not whole: %s\n", dlerror());
            return 1;
        }
        return paintingMain(argc, argv);
    }
    QCoreApplication application(argc, argv);
    return RunCalcCommand(QCoreApplication::arguments());
}
