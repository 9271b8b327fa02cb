// Writes the palettes that come with the program: each readable source <name>.txt becomes the
// palette file <name>.pal in the output folder, written by the palette's own save.
#include "model/palette/palette.h"
#include "model/palette/palette_source.h"
#include "model/text/text_table.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // No language file is read: the palettes' texts (a new palette's name) come from the
    // built-in table, so every build writes the same files, whatever lies beside this tool.
    UseBuiltInTextsOnly();
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: make_palettes OUTPUT_FOLDER SOURCE.txt...\n");
        return 2;
    }
    const QString folder = args[1];
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "make_palettes: cannot create %s\n", qPrintable(folder));
        return 1;
    }
    for (int k = 2; k < args.size(); ++k) {
        QFile source(args[k]);
        if (!source.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "make_palettes: cannot read %s\n", qPrintable(args[k]));
            return 1;
        }
        C2Palette palette;
        QString error;
        if (!ParsePaletteSource(QString::fromUtf8(source.readAll()), palette, &error)) {
            std::fprintf(stderr, "make_palettes: %s: %s\n", qPrintable(args[k]), qPrintable(error));
            return 1;
        }
        const QString title = QFileInfo(args[k]).completeBaseName();
        if (palette.name != title) {
            std::fprintf(stderr, "make_palettes: %s names the palette \"%s\", not \"%s\"\n",
                         qPrintable(args[k]), qPrintable(palette.name), qPrintable(title));
            return 1;
        }
        if (palette.SaveToFile(folder + "/" + title + ".pal", &error) != PaletteFileResult::Done) {
            std::fprintf(stderr, "make_palettes: %s\n", qPrintable(error));
            return 1;
        }
    }
    return 0;
}
