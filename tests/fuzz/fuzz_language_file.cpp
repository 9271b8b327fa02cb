// The language-file reader and parser on arbitrary bytes: the first two bytes give the length
// of the chosen file, the rest is the English file. Both are merged into a table and every
// entry is looked up, aliases included.
#include "model/text/language_file.h"
#include "model/text/text_fields.h"
#include "model/text/text_table.h"
#include "platform/text_file_reader.h"

#include <QByteArray>

#include <algorithm>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t rest = size - 2;
    const size_t chosenSize = std::min<size_t>(rest, data[0] | (data[1] << 8));
    const auto* bytes = reinterpret_cast<const char*>(data + 2);
    TextFileReader chosen = TextFileReader::FromBytes(QByteArray(bytes, qsizetype(chosenSize)));
    TextFileReader english =
        TextFileReader::FromBytes(QByteArray(bytes + chosenSize, qsizetype(rest - chosenSize)));
    TextTable table;
    AppendLanguageFiles(chosen, &english, table);
    const size_t lookups = std::min<size_t>(table.ids.size(), 512);
    for (size_t i = 0; i < lookups; ++i) {
        const QString text = LookupText(table, table.ids[i]);
        (void)ExtractField(text, int(i % 5) - 3, QStringLiteral(";"));
    }
    return 0;
}
