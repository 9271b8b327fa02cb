/*
 * Loads the built-in string table once from a Qt resource and looks its texts up by id. The lines
 * are plain UTF-8 (not scrambled) in the same "id;text" form that ParseTextLine reads.
 */
#include "model/text/string_table.h"

#include "model/text/language_file.h"

#include <QFile>

#include <map>

namespace {

std::map<uint32_t, QString> ReadStringTable() {
    std::map<uint32_t, QString> strings;
    QFile file(QStringLiteral(":/pavelor/strings/string_table.txt"));
    // Without the resource the map stays empty, so every lookup returns nothing.
    if (!file.open(QIODevice::ReadOnly)) return strings;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QChar('\n'));
    TextLine line;
    for (QString raw : lines) {
        // Drops the "\r" of CRLF line ends left over from splitting at "\n".
        if (raw.endsWith(QChar('\r'))) raw.chop(1);
        // emplace keeps the first text of a repeated id.
        if (ParseTextLine(raw, line)) strings.emplace(line.id, line.text);
    }
    return strings;
}

}  // namespace

std::optional<QString> FindStringResource(uint32_t id) {
    // The table is read on the first call only; C++ makes this static's initialisation
    // thread-safe.
    static const std::map<uint32_t, QString> strings = ReadStringTable();
    const auto it = strings.find(id);
    if (it == strings.end()) return std::nullopt;
    return it->second;
}
