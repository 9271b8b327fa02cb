/*
 * Converts numbers to and from the text of dialog edits, in the UI language's locale, with group
 * separators neither written nor read. LocaleOfLanguageId maps a language id to a locale once and
 * caches it, and UiLocale uses it for the current UI language. Reals are read in that locale, with
 * a retry in the C locale. They are written with the fewest significant digits that the same
 * parsers read back as the value.
 */
#include "document/dialogs/number_text.h"

#include "model/text/text_language.h"
#include "platform/locale_id.h"

#include <cmath>
#include <map>

namespace {

constexpr int kEnglishUnitedStates = 0x409;

QLocale NumberLocale(QLocale locale) {
    // Written numbers carry no group separator, and text that has one fails to parse, so "1 234"
    // is not read as 1234.
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

template <class T, class Convert>
std::optional<T> ParseReal(const QString& text, Convert convert) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    const QLocale ui = NumberLocale(UiLocale());
    bool ok = false;
    T value = convert(ui, trimmed, ok);
    // A point is read as the decimal sign too, unless the language groups digits with it.
    if (!ok && ui.groupSeparator() != QStringLiteral("."))
        value = convert(NumberLocale(QLocale::c()), trimmed, ok);
    // "nan", "inf" and their kin read as numbers, but no setting can take them.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The shortest text from `first` significant digits on that reads back as the value.
template <class T, class Parse>
QString FormatReal(T value, int first, int last, Parse parse) {
    const QLocale ui = NumberLocale(UiLocale());
    QString text;
    // For a float, 0.1f written with 6 digits gives "0.1", which reads back as 0.1f, so the loop
    // stops at once. If no digit count up to last reads back, the text written with last digits is
    // returned.
    for (int digits = first; digits <= last; ++digits) {
        text = ui.toString(double(value), 'g', digits);
        const std::optional<T> back = parse(text);
        if (back && *back == value) break;
    }
    return text;
}

}  // namespace

QLocale LocaleOfLanguageId(int id) {
    // Searching every locale is slow, so the answer for each id is kept, the C-locale fallback
    // included.
    static std::map<int, QLocale> cache;
    if (const auto it = cache.find(id); it != cache.end()) return it->second;
    QLocale found = QLocale::c();
    const QList<QLocale> all =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale& locale : all) {
        if (LanguageIdOfLocale(locale) != id) continue;
        // Languages the id table does not know are given the English id too.
        if (id == kEnglishUnitedStates && locale.language() != QLocale::English) continue;
        // The language's main locale is taken when it has the same id; otherwise the matching
        // variant is kept.
        const QLocale main(locale.language());
        found = LanguageIdOfLocale(main) == id ? main : locale;
        break;
    }
    cache.emplace(id, found);
    return found;
}

QLocale UiLocale() {
    return LocaleOfLanguageId(GetUiLanguage());
}

std::optional<int> ParseUiInt(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

std::optional<WholeNumber> ParseWholeNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    const qsizetype first =
        trimmed.startsWith(QLatin1Char('+')) || trimmed.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (trimmed.size() <= first) return std::nullopt;
    for (qsizetype i = first; i < trimmed.size(); ++i)
        if (trimmed[i] < QLatin1Char('0') || trimmed[i] > QLatin1Char('9')) return std::nullopt;
    WholeNumber number;
    bool ok = false;
    number.value = trimmed.toLongLong(&ok, 10);
    number.fits = ok;
    return number;
}

std::optional<float> ParseUiFloat(const QString& text) {
    return ParseReal<float>(text, [](const QLocale& locale, const QString& t, bool& ok) {
        return locale.toFloat(t, &ok);
    });
}

std::optional<double> ParseUiDouble(const QString& text) {
    return ParseReal<double>(text, [](const QLocale& locale, const QString& t, bool& ok) {
        return locale.toDouble(t, &ok);
    });
}

QString FormatUiNumber(float value) {
    return FormatReal(value, 6, 9, ParseUiFloat);
}

QString FormatUiNumber(double value) {
    return FormatReal(value, 15, 17, ParseUiDouble);
}

QString FormatShownNumber(float value) {
    return NumberLocale(UiLocale()).toString(double(value), 'g', 6);
}
