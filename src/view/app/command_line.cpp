/*
 * Reads the arguments into a CommandLine of one kind: help, version, an unknown option, or a start
 * with an optional file. AnswerCommandLine prints the answer for the first three, in UI texts
 * written in the local 8-bit encoding, and returns the status to exit with. For a start it prints
 * nothing and returns 0, leaving the file to the caller.
 */
#include "view/app/command_line.h"

#include "model/text/text_table.h"

#include <QCommandLineParser>

#include <cstdio>

namespace {

// UI texts of the command line.
constexpr int kTextVersion = 201;  // the program's name and version, as the About box shows
constexpr int kTextUsage = 3580;
constexpr int kTextWhatItOpens = 3581;
constexpr int kTextOptions = 3582;
constexpr int kTextHelpOption = 3583;
constexpr int kTextVersionOption = 3584;
constexpr int kTextUnknownOption = 3585;

const QString kHelp = QStringLiteral("help");
const QString kHelpShort = QStringLiteral("h");
const QString kVersion = QStringLiteral("version");

void Print(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

QString Usage(const QString& program) {
    const auto option = [](const char* names, int text) {
        // A field width of -16 pads the names on the right to 16 characters, so "--version" (9
        // characters) gets 7 spaces before its description and the descriptions line up.
        return QStringLiteral("  %1%2\n").arg(QLatin1String(names), -16).arg(LoadText(text));
    };
    return LoadText(kTextUsage).arg(program) + QChar('\n') + LoadText(kTextWhatItOpens) +
           QStringLiteral("\n\n") + LoadText(kTextOptions) + QChar('\n') +
           option("-h, --help", kTextHelpOption) + option("--version", kTextVersionOption);
}

}  // namespace

CommandLine ReadCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // "-help" is the option help, not the options h, e, l and p.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(QCommandLineOption(QStringList{kHelpShort, kHelp}));
    parser.addOption(QCommandLineOption(kVersion));
    // The parser is handed a program name of its own: the list holds the arguments alone.
    parser.parse(QStringList{QString()} + arguments);
    CommandLine line;
    // The checks run in order of precedence: help beats version, which beats an unknown option. So
    // "--version --help" gives Help, and "--foo --help" gives Help too.
    if (parser.isSet(kHelp)) {
        line.kind = CommandLine::Kind::Help;
    } else if (parser.isSet(kVersion)) {
        line.kind = CommandLine::Kind::Version;
    } else if (!parser.unknownOptionNames().isEmpty()) {
        line.kind = CommandLine::Kind::UnknownOption;
        const QString name = parser.unknownOptionNames().first();
        // As the user wrote it: with its dashes.
        for (const QString& argument : arguments) {
            // Arguments after "--" are positional, so none of them is taken as the written form of
            // the option.
            if (argument == QStringLiteral("--")) break;
            // Only the part before '=' is compared, so "--foo=1" is reported as "--foo".
            const QString written = argument.section(QChar('='), 0, 0);
            if (written == QStringLiteral("-") + name || written == QStringLiteral("--") + name) {
                line.unknownOption = written;
                break;
            }
        }
        // When no argument before "--" matches, the name is reported without its dashes.
        if (line.unknownOption.isEmpty()) line.unknownOption = name;
    } else if (!parser.positionalArguments().isEmpty()) {
        // Only the first positional argument is kept; any further ones are ignored.
        line.file = parser.positionalArguments().first();
    }
    return line;
}

int AnswerCommandLine(const CommandLine& line, const QString& program) {
    switch (line.kind) {
        case CommandLine::Kind::Help:
            Print(stdout, Usage(program));
            return 0;
        case CommandLine::Kind::Version:
            Print(stdout, LoadText(kTextVersion) + QChar('\n'));
            return 0;
        case CommandLine::Kind::UnknownOption:
            Print(stderr,
                  LoadText(kTextUnknownOption).arg(program, line.unknownOption) + QChar('\n'));
            return kUnknownOptionStatus;
        case CommandLine::Kind::Start:
            break;
    }
    return 0;
}
