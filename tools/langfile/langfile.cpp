// langfile IN OUT: scrambles the lines of a language file with the program's constant and
// writes them as UTF-16LE with a byte-order mark. IN is UTF-16LE with a byte-order mark or
// UTF-8. Scrambling is its own inverse: run on a .fil file it gives the plain text back.
#include "model/language_file.h"
#include "platform/text_file_reader.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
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

// A character that would scramble into a line end, so the line would break in two.
bool BreaksLine(QChar c) {
    const char16_t scrambled = char16_t(c.unicode() ^ kTextScrambleKey);
    return scrambled == u'\n' || scrambled == u'\r';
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
    QByteArray bytes("\xFF\xFE");
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        for (QChar c : line) {
            if (BreaksLine(c)) {
                std::fprintf(stderr, "%s:%lld: character U+%04X cannot be stored\n", argv[1],
                             static_cast<long long>(n + 1), unsigned(c.unicode()));
                return 1;
            }
        }
        ScrambleLine(line);
        line += QStringLiteral("\r\n");
        for (QChar c : line) {
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
    }
    QSaveFile file(out);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "langfile: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
