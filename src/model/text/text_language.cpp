#include "model/text/text_language.h"

#include "platform/locale_id.h"
#include "platform/profile.h"

namespace {

// The value is read into 200 bytes; a longer one does not fit and counts as unreadable.
constexpr qsizetype kMaxValueUnits = 100;

// The leading hexadecimal digits of a text, as "%x" reads them: leading blanks, an optional
// sign and "0x", then digits; 0 when there are none.
int ParseHex(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace()) ++i;
    bool negative = false;
    if (i < n && (text[i] == QChar('+') || text[i] == QChar('-'))) negative = text[i++] == '-';
    if (i + 1 < n && text[i] == QChar('0') &&
        (text[i + 1] == QChar('x') || text[i + 1] == QChar('X')))
        i += 2;
    uint32_t value = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) break;
        value = value * 16 + uint32_t(digit);
    }
    return int(negative ? 0u - value : value);
}

}  // namespace

int GetUiLanguage() {
    const std::optional<QVariant> value =
        CurrentProfile().Value(kUiLanguageSection, kUiLanguageKey);
    if (value && value->canConvert<QString>()) {
        const QString text = value->toString();
        if (text.size() <= kMaxValueUnits) {
            const int id = ParseHex(text);
            if (id != 0) return id;
        }
    }
    return ThreadLocaleId();
}

int GetUiPrimaryLanguage() {
    return (GetUiLanguage() & 0x3FF) | 0x400;
}
