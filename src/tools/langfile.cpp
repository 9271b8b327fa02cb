// langfile IN OUT: turns a language source into a language file, and a language file back
// into its source.
// - A source (lines "id;text", UTF-8, or UTF-16LE with a byte-order mark) becomes a language
//   file: every line scrambled with the program's constant, UTF-16LE with a byte-order mark,
//   each line ended with CR LF.
// - A language file (UTF-16LE with a byte-order mark whose lines read as "id;text" once
//   unscrambled) becomes a source: the lines unscrambled, as UTF-8 without a byte-order mark,
//   each line ended with LF. A source in that form (as the shipped ones are) comes back byte
//   for byte.
#include "model/text/language_file.h"
#include "platform/atomic_file.h"
#include "platform/text_file_reader.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <utility>

namespace {

struct Input {
    QStringList lines;
    bool scrambled = false;
};

qsizetype CountTextLines(const QStringList& lines) {
    qsizetype count = 0;
    TextLine entry;
    for (const QString& line : lines) count += ParseTextLine(line, entry) ? 1 : 0;
    return count;
}

// A UTF-16 file is a language file when more of its lines read as "id;text" unscrambled than
// as they stand; its lines are then given unscrambled.
bool Unscramble(QStringList& lines) {
    QStringList plain = lines;
    for (QString& line : plain) ScrambleLine(line);
    if (CountTextLines(plain) <= CountTextLines(lines)) return false;
    lines = std::move(plain);
    return true;
}

bool Read(const QString& path, Input& input) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xFF\xFE")) {
        TextFileReader reader = TextFileReader::FromBytes(bytes);
        QString line;
        while (reader.ReadString(line)) input.lines.append(line);
        input.scrambled = Unscramble(input.lines);
        return true;
    }
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    input.lines = text.split(QChar('\n'));
    if (!input.lines.isEmpty() && input.lines.last().isEmpty()) input.lines.removeLast();
    for (QString& line : input.lines)
        if (line.endsWith(QChar('\r'))) line.chop(1);
    return true;
}

QByteArray BuildSource(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toUtf8() + '\n';
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: langfile IN OUT\n");
        return 2;
    }
    const QString in = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    Input input;
    if (!Read(in, input)) {
        std::fprintf(stderr, "langfile: cannot read %s\n", argv[1]);
        return 1;
    }
    // Every line of a source must go into a language file, and every line of a language file
    // must make a source that gives it back: a line break inside a text would split its line.
    for (qsizetype n = 0; n < input.lines.size(); ++n) {
        if (input.scrambled && !input.lines[n].isValidUtf16()) {
            std::fprintf(stderr, "%s:%lld: a text holds half a UTF-16 pair\n", argv[1],
                         static_cast<long long>(n + 1));
            return 1;
        }
        for (QChar c : input.lines[n]) {
            if (!CanScramble(c) || (input.scrambled && c == QChar('\n'))) {
                std::fprintf(stderr, "%s:%lld: character U+%04X cannot be stored\n", argv[1],
                             static_cast<long long>(n + 1), unsigned(c.unicode()));
                return 1;
            }
        }
    }
    const QByteArray bytes =
        input.scrambled ? BuildSource(input.lines) : BuildScrambledFile(input.lines);
    QString error;
    if (!WriteFileAtomically(out, bytes, &error)) {
        std::fprintf(stderr, "langfile: cannot write %s: %s\n", argv[2], qPrintable(error));
        return 1;
    }
    return 0;
}
