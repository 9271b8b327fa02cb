#include "platform/runtime_folder.h"
#include "view/app/command_line.h"
#include "view/app/pavelor_app.h"

#include <QCoreApplication>
#include <QFileInfo>

int main(int argc, char* argv[]) {
    UsePrivateRuntimeFolder();
    // The usage and the version are answered before the application, which needs a display,
    // is made: they need none.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine asked = ReadCommandLine(arguments);
    if (asked.kind == CommandLine::Kind::Help || asked.kind == CommandLine::Kind::Version) {
        const QCoreApplication answering(argc, argv);
        const QString program = argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString();
        return AnswerCommandLine(asked, QFileInfo(program).fileName());
    }
    CPavelorApp app(argc, argv);
    if (!app.InitInstance()) return app.StartStatus();
    return app.exec();
}
