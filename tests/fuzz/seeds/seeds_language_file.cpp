/*
 * Makes seeds for the language-file target, each a chosen-language file paired with an English
 * file. Between them they cover escapes, "##" references, gaps in the numbering, a line without a
 * semicolon and an ANSI-encoded chosen file.
 */
#include "seed_writer.h"
#include "support/fixture_language.h"

namespace {

// The chosen file's length in two bytes, the chosen file, then the English file.
QByteArray LanguagePair(const QByteArray& chosen, const QByteArray& english) {
    QByteArray bytes;
    // The length goes low byte first, then the next byte: a 300-byte file gives 0x2C, 0x01.
    bytes.append(char(chosen.size() & 0xFF));
    bytes.append(char(chosen.size() >> 8));
    return bytes + chosen + english;
}

}  // namespace

FUZZ_SEEDS(fuzz_language_file) {
    seeds.Add(
        LanguagePair(BuildLanguageFile({"1;un", "5;cinq\\n", "9;##5"}),
                     BuildLanguageFile({"1;one", "2;two", "5;five", "7;##7", "9;nine", "12;x"})));
    seeds.Add(
        LanguagePair(BuildLanguageFile({" +3;a;b", "0;zero", "no semicolon", "4;##4", "6;\\\\"},
                                       LanguageFileEncoding::Ansi),
                     BuildLanguageFile({"2;##3", "3;##2", "8;C:\\\\dir"})));
}
