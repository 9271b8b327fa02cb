// Text helpers of the XML document class: escaping of values, CDATA sections, and the UTF-16
// to UTF-8 conversion of saving. Characters that XML 1.0 cannot hold (controls but tab, LF and
// CR; U+FFFE, U+FFFF; a surrogate without its partner) become "?" in values and sections.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// "<", "&", ">" as entities and a CR as the reference "&#13;" (written as it is, a reader would
// take it for a line end and give an LF); with XmlAddFlags::EscapeQuotes also "'" and the
// double quote; with XmlAddFlags::KeepEntities an entity or character reference stays as
// written.
QString EscapeXmlText(QString text, int flags);
// "<![CDATA[" + the text + "]]>", each "]]>" inside split across two sections, and each CR
// written as "&#13;" between two sections.
QString MakeCdataSection(const QString& text);

// The code point at units[i], advancing i past it: a surrogate pair gives its code point, a
// surrogate without its partner gives '?' and only that unit is consumed.
char32_t ReadUtf16CodePoint(QStringView units, qsizetype& i);
// Writes the UTF-8 form of a code point to out (when given); returns its byte count, 1 to 4.
int EncodeUtf8CodePoint(char32_t codePoint, char* out);
// The UTF-8 byte count of a text, and the text in UTF-8.
qsizetype Utf8Length(QStringView text);
QByteArray Utf16ToUtf8(QStringView text);

// Writes the text as UTF-8 to the path through a file beside it that replaces the path only
// once completely written. The result becomes "N wide chars to M bytes", or the system's error
// text (up to its first line break) when the file could not be written.
bool SaveUtf16AsUtf8File(const QString& path, const QString& text, QString& result);
