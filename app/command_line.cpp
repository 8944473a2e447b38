/*
 * Builds a parser for the four options and turns Qt's parse errors and stray arguments into one
 * line that points to --help. It answers --help before --version, and only then checks --scale and
 * --record. The checked values go into a local GameOptions that reaches the caller only on Run, so
 * an error leaves `options` as it was.
 */
#include "app/command_line.h"

#include "session/version.h"

#include <QCommandLineParser>

namespace {

const char* const Usage =
    "usage: zommel [--scale N] [--record FILE]\n"
    "\n"
    "  --scale N       draw the game and the editor N times larger (1 to 4) for this run;\n"
    "                  without it the windows open at the zoom last chosen in the VIEW menu\n"
    "  --record FILE   write what you play as an input script for zommel-replay\n"
    "  --version       print the version and exit\n"
    "  --help          print this text and exit\n";

} // namespace

CommandLine parseGameArguments(const QStringList& args, GameOptions& options, QString& text) {
    QCommandLineParser parser;
    // One dash reads as two: -scale 2 is --scale 2.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption scale(QStringLiteral("scale"), QString(), QStringLiteral("N"));
    const QCommandLineOption record(QStringLiteral("record"), QString(), QStringLiteral("FILE"));
    parser.addOptions({help, version, scale, record});

    auto fail = [&text](const QString& message) {
        text = message + QStringLiteral(" (see --help)");
        return CommandLine::Error;
    };
    if (!parser.parse(args)) {
        // Qt's own wording ("Unknown option 'x'."), as one of our lines.
        QString message = parser.errorText();
        // The final full stop goes and the first letter is lowered, so it reads as the rest of one
        // line.
        if (message.endsWith(QLatin1Char('.'))) message.chop(1);
        if (!message.isEmpty()) message[0] = message[0].toLower();
        return fail(message);
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument '%1'")
                        .arg(parser.positionalArguments().constFirst()));
    // Help is checked before version, and both before the values, so --help --scale 9 prints the
    // help.
    if (parser.isSet(help)) {
        text = QString::fromLatin1(Usage);
        return CommandLine::Help;
    }
    if (parser.isSet(version)) {
        text = QStringLiteral("zommel " ZOMMEL_VERSION "\n");
        return CommandLine::Version;
    }

    GameOptions parsed;
    if (parser.isSet(scale)) {
        const QString value = parser.value(scale);
        // One or two digits only: "3" gives 3 and "04" gives 4, while "+3", " 3" or "100" give 0,
        // which the range check then refuses with the same message.
        bool digits = !value.isEmpty() && value.size() <= 2;
        for (QChar c : value) digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        parsed.scale = digits ? value.toInt() : 0;
        if (parsed.scale < 1 || parsed.scale > MaxScale)
            return fail(QStringLiteral("--scale takes a whole number from 1 to %1, not '%2'")
                            .arg(MaxScale)
                            .arg(value));
    }
    if (parser.isSet(record)) {
        parsed.recordFile = parser.value(record);
        if (parsed.recordFile.isEmpty()) return fail(QStringLiteral("--record needs a file name"));
    }
    options = parsed;
    return CommandLine::Run;
}
