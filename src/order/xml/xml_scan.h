// The node scanner of the XML parser: what kind of node starts at an offset of a text, and
// where it ends. It recognises the markup only as far as the element table needs it.
#pragma once

#include <QString>
#include <QStringView>

namespace XmlNodeKind {
constexpr int EndTag = 0;
constexpr int StartTag = 1;
constexpr int Text = 2;
constexpr int Whitespace = 4;
constexpr int Cdata = 8;
constexpr int ProcessingInstruction = 16;
constexpr int Comment = 32;
constexpr int Declaration = 64;
constexpr int Error = 255;
constexpr int EndOfText = -2;
}  // namespace XmlNodeKind

struct XmlScan {
    int kind = XmlNodeKind::EndOfText;
    int start = 0;
    int length = 0;
    bool emptyElement = false;  // a start tag ending in "/>"
    QString message;            // of an error
};

// The node at the offset. An error node covers what the scanner gave up on: the "<" of a tag
// it does not recognise, or the rest of the text for a node the text ends inside.
XmlScan ScanXmlNode(QStringView text, int offset);

// The offset after blanks, tabs, LFs and CRs from the offset.
int SkipXmlWhitespace(QStringView text, int offset);

struct XmlToken {
    int start = 0;
    int length = 0;
};
// After white space, the run of characters up to one of blank, tab, LF, CR, "<", ">", "=",
// "\", "/", "?", "!" (at least one character, unless the text ends).
XmlToken ScanXmlNameToken(QStringView text, int offset);
QString GetTokenText(QStringView text, XmlToken token);

// One open element of the parser.
struct XmlNodeInfo {
    int start = 0;
    QString name;
    int record = 0;  // its element record
};
