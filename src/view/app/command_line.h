// The program's command line: an optional design or picture to open, --help and --version.
// Qt takes its own options (-platform, -style and the like) when the application is made;
// these functions read what it leaves.
#pragma once

#include <QString>
#include <QStringList>

struct CommandLine {
    enum class Kind {
        Start,          // the window, on the file named or a new design
        Help,           // the usage, printed
        Version,        // the program's name and version, printed
        UnknownOption,  // an option the program does not know: said, with an error status
    };
    Kind kind = Kind::Start;
    QString file;           // Start: the file named first, empty for a new design
    QString unknownOption;  // UnknownOption: the first one, as written
};

// The exit status of a command line with an option the program does not know.
constexpr int kUnknownOptionStatus = 2;

// Reads the arguments, the program's name left out. --help (or -h) and --version win over
// everything else; then an unknown option; "--" ends the options, so that a file whose name
// begins with "-" can be named after it.
CommandLine ReadCommandLine(const QStringList& arguments);

// Answers a command line that asks for no window: the usage or the version on the standard
// output, an unknown option on the standard error. Gives the exit status. `program` is the
// program's name as it was called.
int AnswerCommandLine(const CommandLine& line, const QString& program);
