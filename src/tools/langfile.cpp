// langfile IN OUT: scrambles the lines of a language file with the program's constant and
// writes them as UTF-16LE with a byte-order mark. IN is UTF-16LE with a byte-order mark or
// UTF-8. Scrambling is its own inverse: run on a .fil file it gives the plain text back.
#include "model/language_file.h"
#include "platform/atomic_file.h"
#include "platform/text_file_reader.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace {

bool ReadLines(const QString& path, QStringList& lines) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xFF\xFE")) {
        TextFileReader reader = TextFileReader::FromBytes(bytes);
        QString line;
        while (reader.ReadString(line)) lines.append(line);
        return true;
    }
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    lines = text.split(QChar('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QChar('\r'))) line.chop(1);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: langfile IN OUT\n");
        return 2;
    }
    const QString in = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    QStringList lines;
    if (!ReadLines(in, lines)) {
        std::fprintf(stderr, "langfile: cannot read %s\n", argv[1]);
        return 1;
    }
    for (qsizetype n = 0; n < lines.size(); ++n) {
        for (QChar c : lines[n]) {
            if (!CanScramble(c)) {
                std::fprintf(stderr, "%s:%lld: character U+%04X cannot be stored\n", argv[1],
                             static_cast<long long>(n + 1), unsigned(c.unicode()));
                return 1;
            }
        }
    }
    const QByteArray bytes = BuildScrambledFile(lines);
    QString error;
    if (!WriteFileAtomically(out, bytes, &error)) {
        std::fprintf(stderr, "langfile: cannot write %s: %s\n", argv[2], qPrintable(error));
        return 1;
    }
    return 0;
}
