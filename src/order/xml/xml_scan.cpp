/*
 * Tells what kind of node begins at an offset and where it ends, without building anything. The
 * parser calls ScanXmlNode again at start + length after each node. Text runs to the next "<".
 * Markup is told apart by the characters after "<": end tags, instructions, comments, CDATA
 * sections and declarations end at the first occurrence of their terminator, and start tags end at
 * their first unquoted ">". Problems come back as error nodes carrying a message, not as a stop.
 * ScanXmlNameToken and GetTokenText take a name out of a tag.
 */
#include "order/xml/xml_scan.h"

namespace {

bool IsBlank(char16_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool EndsToken(char16_t c) {
    return IsBlank(c) || c == '<' || c == '>' || c == '=' || c == '\\' || c == '/' || c == '?' ||
           c == '!';
}

bool CanBeginName(char16_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 128;
}

XmlScan Node(int kind, int start, int end) {
    XmlScan scan;
    scan.kind = kind;
    scan.start = start;
    scan.length = end - start;
    return scan;
}

// Covering only the "<" lets the next scan resume at the following character.
XmlScan Incorrect(const char* what, int start) {
    XmlScan scan = Node(XmlNodeKind::Error, start, start + 1);
    scan.message = QString::asprintf("Incorrect %s at offset %d", what, start);
    return scan;
}

// Covering the rest of the text makes the next scan return EndOfText.
XmlScan Unterminated(const char* what, int start, int textLength) {
    XmlScan scan = Node(XmlNodeKind::Error, start, textLength);
    scan.message = QString::asprintf("%s at offset %d unterminated", what, start);
    return scan;
}

// A node from start that ends with the terminator found at or after from.
XmlScan UpTo(QStringView text, int kind, int start, int from, QStringView terminator,
             const char* what) {
    // The search starts at from, so the opening characters cannot count as part of the terminator.
    // "<!-->" is searched from its ">" and is therefore unterminated.
    const qsizetype at = text.indexOf(terminator, from);
    if (at < 0) return Unterminated(what, start, int(text.size()));
    return Node(kind, start, int(at + terminator.size()));
}

// A start tag: up to its ">", where quoted attribute values may hold ">" and "/".
XmlScan StartTag(QStringView text, int start) {
    const int n = int(text.size());
    char16_t quote = 0;
    char16_t last = 0;
    // A ">" inside a quoted value does not end the tag. A quote that is never closed leaves the
    // tag unterminated.
    for (int i = start + 1; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            XmlScan scan = Node(XmlNodeKind::StartTag, start, i + 1);
            scan.emptyElement = last == '/';
            return scan;
        }
        // last is the previous unquoted character, so a "/" inside a value never makes the element
        // empty. Both <a/> and <a x="1"/> are empty; <a x="/"> is not.
        last = quote ? 0 : c;
    }
    return Unterminated("Element tag", start, n);
}

}  // namespace

XmlScan ScanXmlNode(QStringView text, int offset) {
    const int n = int(text.size());
    // At or past the end of the text, the result has zero length.
    if (offset >= n) return Node(XmlNodeKind::EndOfText, offset, offset);
    if (text[offset] != u'<') {
        int end = offset;
        bool blank = true;
        // The run is Whitespace only if every character in it is blank.
        for (; end < n && text[end] != u'<'; ++end) blank = blank && IsBlank(text[end].unicode());
        return Node(blank ? XmlNodeKind::Whitespace : XmlNodeKind::Text, offset, end);
    }
    // A "<" that is the last character of the text.
    if (offset + 1 >= n) return Unterminated("tag", offset, n);
    const char16_t next = text[offset + 1].unicode();
    if (next == '/') {
        return UpTo(text, XmlNodeKind::EndTag, offset, offset + 2, u">", "Element end tag");
    }
    if (next == '?') {
        return UpTo(text, XmlNodeKind::ProcessingInstruction, offset, offset + 2, u"?>",
                    "Processing instruction");
    }
    if (next == '!') {
        if (offset + 2 >= n) return Unterminated("tag", offset, n);
        const char16_t third = text[offset + 2].unicode();
        if (third == '-') {
            if (offset + 3 >= n) return Unterminated("Comment", offset, n);
            if (text[offset + 3] != u'-') return Incorrect("comment tag", offset);
            return UpTo(text, XmlNodeKind::Comment, offset, offset + 4, u"-->", "Comment");
        }
        if (third == '[') {
            if (offset + 3 >= n) return Unterminated("CDATA Section", offset, n);
            // The section is recognised by its "C" alone, and its terminator is searched from
            // offset + 3.
            if (text[offset + 3] != u'C') return Incorrect("tag", offset);
            return UpTo(text, XmlNodeKind::Cdata, offset, offset + 3, u"]]>", "CDATA Section");
        }
        // These are the first letters of DOCTYPE, ELEMENT, ATTLIST, ENTITY and NOTATION.
        if (third == 'D' || third == 'E' || third == 'A' || third == 'N') {
            return UpTo(text, XmlNodeKind::Declaration, offset, offset + 2, u">", "Doctype");
        }
        return Incorrect("! tag", offset);
    }
    // A tag name must begin with a letter, "_", ":" or a non-ASCII character. A digit or a blank
    // gives an error.
    if (!CanBeginName(next)) return Incorrect("tag name character", offset);
    return StartTag(text, offset);
}

int SkipXmlWhitespace(QStringView text, int offset) {
    while (offset < text.size() && IsBlank(text[offset].unicode())) ++offset;
    return offset;
}

XmlToken ScanXmlNameToken(QStringView text, int offset) {
    XmlToken token;
    token.start = SkipXmlWhitespace(text, offset);
    int end = token.start;
    // The first character is taken even if it would end a token: "</>" gives the token ">".
    if (end < text.size()) ++end;  // at least one character
    while (end < text.size() && !EndsToken(text[end].unicode())) ++end;
    token.length = end - token.start;
    return token;
}

QString GetTokenText(QStringView text, XmlToken token) {
    // An empty token gives a null string.
    if (token.length <= 0) return QString();
    return text.mid(token.start, token.length).toString();
}
