/*
 * Splits a text into separator-delimited fields and performs repeated replacement. ReplaceEscapes
 * in the language files depends on ReplaceAll searching again after each change.
 */
#include "model/text/text_fields.h"

QString ExtractField(const QString& source, int n, const QString& separator) {
    // Here separator is a set of characters, not a single string.
    if (n == -1) {
        QString kept;
        for (QChar c : source)
            if (separator.contains(c)) kept += c;
        return kept;
    }
    // With no separator there is only one field, the whole text.
    if (separator.isEmpty()) return n == 0 ? source : QString();
    if (n == -2 || n == -3) {
        const qsizetype at = source.indexOf(separator);
        if (at < 0) return QString();
        return n == -2 ? source.left(at) : source.mid(at + separator.size());
    }
    if (n < 0) return QString();
    qsizetype start = 0;
    // Skips n separators. For "a,b,c" with n = 2, start ends just after the second comma and the
    // field is "c".
    for (int i = 0; i < n; ++i) {
        const qsizetype at = source.indexOf(separator, start);
        if (at < 0) return QString();
        start = at + separator.size();
    }
    const qsizetype end = source.indexOf(separator, start);
    return end < 0 ? source.mid(start) : source.mid(start, end - start);
}

QString ReplaceAll(QString text, const QString& old, const QString& replacement) {
    if (old.isEmpty()) return text;
    if (replacement.contains(old)) return text.replace(old, replacement);
    // No occurrence starts before at - old.size() + 1 after a replacement at `at`, so the
    // search from the start can begin there.
    for (qsizetype at = text.indexOf(old); at >= 0;) {
        text.replace(at, old.size(), replacement);
        // qMax keeps the search start at 0 when a replacement lies near the front. Four
        // backslashes under old "\\\\" shrink 4 → 3 → 2 → 1.
        at = text.indexOf(old, qMax<qsizetype>(0, at - old.size() + 1));
    }
    return text;
}
