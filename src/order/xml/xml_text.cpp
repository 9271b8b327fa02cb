#include "order/xml/xml_text.h"

#include "order/xml/xml_document.h"

#include <QSaveFile>

#include <algorithm>

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Units that need a look: markup characters, controls (a CR among them: a reader would take it
// for a line end), surrogates, U+FFFE and U+FFFF.
bool NeedsLook(char16_t c, bool quotes) {
    if (c < 0x20) return c != '\t' && c != '\n';
    if (c == '<' || c == '>' || c == '&') return true;
    if (quotes && (c == '"' || c == '\'')) return true;
    return c >= 0xD800 && (c <= 0xDFFF || c >= 0xFFFE);
}

// True when some unit needs escaping or replacing. Chunks of units are tested without
// branches, so a long plain value (the tile list) is passed over quickly.
bool AnyNeedsLook(QStringView text, bool quotes) {
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    for (; i + 32 <= n; i += 32) {
        bool any = false;
        for (int k = 0; k < 32; ++k) {
            const char16_t c = p[i + k];
            any |= (c < 0x20) | (c == '<') | (c == '>') | (c == '&') | (c >= 0xD800) |
                   (quotes & ((c == '"') | (c == '\'')));
        }
        if (any) {
            for (int k = 0; k < 32; ++k)
                if (NeedsLook(p[i + k], quotes)) return true;
        }
    }
    for (; i < n; ++i)
        if (NeedsLook(p[i], quotes)) return true;
    return false;
}

// Appends text[i] to out, or "?" for what XML cannot hold; advances i past a kept pair.
void AppendXmlChar(QStringView text, qsizetype& i, QString& out) {
    const char16_t c = text[i].unicode();
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
        out += u'?';
    } else if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1].unicode())) {
        out += QChar(c);
        out += text[++i];
    } else if (IsSurrogate(c) || c == 0xFFFE || c == 0xFFFF) {
        out += u'?';
    } else {
        out += QChar(c);
    }
}

bool IsAsciiLetter(char16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The end (the ";") of an entity or character reference whose "&" is at i, or -1.
qsizetype ReferenceEnd(QStringView text, qsizetype i) {
    qsizetype j = i + 1;
    if (j >= text.size()) return -1;
    const char16_t first = text[j].unicode();
    if (!(IsAsciiLetter(first) || first == '#' || first == '_' || first == ':' || first >= 128))
        return -1;
    for (++j; j < text.size(); ++j) {
        const char16_t c = text[j].unicode();
        if (c == ';') return j;
        const bool nameChar = IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' ||
                              c == '.' || c == ':' || c == '_' || c >= 128;
        if (!nameChar) return -1;
    }
    return -1;
}

}  // namespace

QString EscapeXmlText(QString text, int flags) {
    const bool quotes = flags & XmlAddFlags::EscapeQuotes;
    if (!AnyNeedsLook(text, quotes)) return text;
    const bool keepEntities = flags & XmlAddFlags::KeepEntities;
    QString out;
    out.reserve(text.size() + text.size() / 10 + 7);
    const QStringView view(text);
    for (qsizetype i = 0; i < view.size(); ++i) {
        const char16_t c = view[i].unicode();
        switch (c) {
            case '<': out += u"&lt;"; break;
            case '>': out += u"&gt;"; break;
            // A reader turns a CR of the text, alone or before an LF, into an LF; written as a
            // reference it reads back as the CR it is.
            case '\r': out += u"&#13;"; break;
            case '&': {
                const qsizetype end = keepEntities ? ReferenceEnd(view, i) : -1;
                if (end < 0) {
                    out += u"&amp;";
                    break;
                }
                for (; i <= end; ++i) AppendXmlChar(view, i, out);
                --i;
                break;
            }
            case '\'':
                if (quotes) out += u"&apos;";
                else out += QChar(c);
                break;
            case '"':
                if (quotes) out += u"&quot;";
                else out += QChar(c);
                break;
            default: AppendXmlChar(view, i, out);
        }
    }
    return out;
}

QString MakeCdataSection(const QString& text) {
    QString out;
    out.reserve(text.size() + 12);
    out += u"<![CDATA[";
    const QStringView view(text);
    for (qsizetype i = 0; i < view.size(); ++i) {
        if (view.mid(i).startsWith(u"]]>")) {
            out += u"]]]]><![CDATA[>";
            i += 2;
        } else if (view[i] == u'\r') {
            // A section cannot hold a reference: the CR goes between two of them.
            out += u"]]>&#13;<![CDATA[";
        } else {
            AppendXmlChar(view, i, out);
        }
    }
    out += u"]]>";
    return out;
}

char32_t ReadUtf16CodePoint(QStringView units, qsizetype& i) {
    const char16_t c = units[i++].unicode();
    if (!IsSurrogate(c)) return c;
    if (IsHighSurrogate(c) && i < units.size() && IsLowSurrogate(units[i].unicode())) {
        const char16_t low = units[i++].unicode();
        return ((char32_t(c & 0x3FF) << 10) | char32_t(low & 0x3FF)) + 0x10000;
    }
    return U'?';
}

int EncodeUtf8CodePoint(char32_t cp, char* out) {
    if (cp < 0x80) {
        if (out) out[0] = char(cp);
        return 1;
    }
    if (cp < 0x800) {
        if (out) {
            out[0] = char(0xC0 | (cp >> 6));
            out[1] = char(0x80 | (cp & 0x3F));
        }
        return 2;
    }
    if (cp <= 0xFFFF) {
        if (out) {
            out[0] = char(0xE0 | (cp >> 12));
            out[1] = char(0x80 | ((cp >> 6) & 0x3F));
            out[2] = char(0x80 | (cp & 0x3F));
        }
        return 3;
    }
    if (out) {
        out[0] = char(0xF0 | (cp >> 18));
        out[1] = char(0x80 | ((cp >> 12) & 0x3F));
        out[2] = char(0x80 | ((cp >> 6) & 0x3F));
        out[3] = char(0x80 | (cp & 0x3F));
    }
    return 4;
}

qsizetype Utf8Length(QStringView text) {
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size();) bytes += EncodeUtf8CodePoint(ReadUtf16CodePoint(text, i), nullptr);
    return bytes;
}

QByteArray Utf16ToUtf8(QStringView text) {
    // Well-formed UTF-16 has one UTF-8 form, which Qt's converter writes fastest; only a text
    // with a surrogate out of its pair takes the unit-by-unit way, for its "?".
    if (text.isValidUtf16()) return text.toUtf8();
    QByteArray bytes(Utf8Length(text), Qt::Uninitialized);
    char* out = bytes.data();
    for (qsizetype i = 0; i < text.size();) out += EncodeUtf8CodePoint(ReadUtf16CodePoint(text, i), out);
    return bytes;
}

namespace {

// The system's error text up to its first line break.
QString FirstLine(const QString& message) {
    qsizetype cut = message.size();
    for (qsizetype i = 0; i < message.size(); ++i) {
        if (message[i] == u'\r' || message[i] == u'\n') {
            cut = i;
            break;
        }
    }
    return message.left(cut);
}

}  // namespace

bool SaveUtf16AsUtf8File(const QString& path, const QString& text, QString& result) {
    QSaveFile file(path);
    // Unbuffered, so that a failed write reports the system's error.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        result = FirstLine(file.errorString());
        return false;
    }
    // Converted and written a piece at a time, so that a long text needs no second copy of
    // itself in memory. A piece never ends between the two units of a pair.
    constexpr qsizetype kPiece = 1 << 15;
    const QStringView view(text);
    qsizetype bytes = 0;
    bool written = true;
    for (qsizetype at = 0; at < view.size() && written;) {
        qsizetype n = std::min(kPiece, view.size() - at);
        if (at + n < view.size() && QChar::isHighSurrogate(view[at + n - 1].unicode()) && n > 1) --n;
        const QByteArray piece = Utf16ToUtf8(view.mid(at, n));
        at += n;
        qsizetype done = 0;
        // A short write is tried again for the rest: the attempt that writes nothing carries
        // the system's error.
        while (done < piece.size()) {
            const qint64 w = file.write(piece.constData() + done, piece.size() - done);
            if (w <= 0) break;
            done += qsizetype(w);
        }
        written = done == piece.size();
        bytes += done;
    }
    if (!written || !file.commit()) {
        result = FirstLine(file.errorString());
        file.cancelWriting();
        return false;
    }
    result = QString::asprintf("%d wide chars to %s%d bytes", int(text.size()), "", int(bytes));
    return true;
}
