// trelvik's own options print and end without a window: they run here with
// no display and no Qt platform, where opening one would fail.
#include "res/version.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int status;
    QString out, err;
};

ProgramRun Trelvik(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TRELVIK_PATH), arguments);
    const bool finished = process.waitForFinished(10000);
    if (!finished)
        process.kill();
    return {finished ? process.exitCode() : -1, QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST(ProgramOptions, HelpAndVersionPrintAndEnd)
{
    const ProgramRun help = Trelvik({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: trelvik [options] [FILE]\n"))) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("A design file (.trelvik) to open"))) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("--version"))) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("trelvik-calc(1)")));
    const ProgramRun version = Trelvik({QStringLiteral("-v")});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, QStringLiteral("trelvik " TRELVIK_FILE_VERSION "\n") + QString::fromLatin1(kTrelvikLicence) + "\n");
    EXPECT_EQ(version.err, QString());
    // Beside a design file too, still without a window.
    EXPECT_EQ(Trelvik({QStringLiteral("design.trelvik"), QStringLiteral("--version")}).out, version.out);
}

TEST(ProgramOptions, AnythingElseIsRefusedInOneLine)
{
    // One design file at most.
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--bogus")}, QStringList{QStringLiteral("a.trelvik"), QStringLiteral("b.trelvik")},
          QStringList{QStringLiteral("--help=yes")}}) {
        const ProgramRun run = Trelvik(arguments);
        EXPECT_EQ(run.status, 2) << arguments.join(' ').toStdString();
        EXPECT_EQ(run.out, QString());
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("trelvik: ")) && run.err.count('\n') == 1)
            << run.err.toStdString();
    }
}

}  // namespace
