/*
 * Turns the arguments into either an exit status or the design file to open. The checks run in a
 * fixed order: options that do not parse, then more than one file, then help, then version, so a
 * bad option is refused even beside --help. Refusals go to stderr with status 2, help and version
 * to stdout with status 0. Otherwise exitStatus stays empty and the program goes on.
 */
#include "app/command_line.h"

#include "res/version.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

void Print(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

}  // namespace

ProgramStart ReadCommandLine(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Road design calculators for low-volume roads: horizontal curves and off-tracking, broad-based dips and\n"
        "vehicle clearance, in one window. For scripts, see trelvik-calc(1); the user's guide is\n"
        "/usr/share/doc/trelvik/guide.md."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and the licence."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A design file (.trelvik) to open, as File Open opens it."),
                                 QStringLiteral("[FILE]"));
    // What QApplication reads itself, so the program still takes them.
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                             "qwindowicon", "qwindowtitle", "style", "stylesheet", "display", "geometry", "session"}) {
        // A value name makes the option take a value: in "-style fusion" the word fusion belongs
        // to -style and is not counted as a design file.
        QCommandLineOption qt(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }
    // These take no value, so a file name after one of them is still the design file.
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption qt(QString::fromLatin1(name));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }
    // In the parser's default mode "-style" would be read as the short options s, t, y, l and e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // parse, unlike process, returns on an error instead of ending the program, so the caller gets
    // the status.
    if (!parser.parse(arguments)) {
        Print(stderr, QStringLiteral("trelvik: %1\n").arg(parser.errorText()));
        return {2, {}};
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        Print(stderr, QStringLiteral("trelvik: one design file at most: unexpected argument '%1'\n").arg(files.at(1)));
        return {2, {}};
    }
    if (parser.isSet(help)) {
        // The first line of helpText is the parser's own usage line; section drops it and this one
        // takes its place.
        Print(stdout, QStringLiteral("Usage: trelvik [options] [FILE]\n") + parser.helpText().section(QLatin1Char('\n'), 1));
        return {0, {}};
    }
    if (parser.isSet(version)) {
        Print(stdout, QStringLiteral("trelvik %1\n%2\n").arg(QLatin1String(kTrelvikFileVersion), QLatin1String(kTrelvikLicence)));
        return {0, {}};
    }
    // Absolute, so that the last files and Save name it wherever the program runs next.
    return {std::nullopt, files.isEmpty() ? QString() : QFileInfo(files.front()).absoluteFilePath()};
}
