// CXmlDocument: one XML document kept as a single UTF-16 text, with a table of element records
// that locate every element inside that text. Elements are added by editing the text in place
// (each followed by CR LF, values escaped); the text is saved as UTF-8 with neither byte-order
// mark nor declaration. A parser rebuilds the table from a text and reports its first problem.
//
// The writer keeps the bytes exactly as built: quotes stay as they are unless asked for, empty
// elements are "<name/>", and characters XML 1.0 cannot hold become "?".
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

// Flags of CXmlDocument::AddElement.
namespace XmlAddFlags {
constexpr int Cdata = 0x1;             // the value becomes a CDATA section
constexpr int NoLineBreaks = 0x2;      // no CR LF after the element, none placed around it
constexpr int SpaceBeforeSlash = 0x4;  // an empty element ends in " />"
constexpr int KeepEntities = 0x8;      // entity and character references in the value stay
constexpr int NoEndTag = 0x10;         // an empty element ends in ">" and has no end tag
constexpr int EscapeQuotes = 0x100;    // ' and " become &apos; and &quot;
constexpr int ReplaceContent = 0x1000; // no previous sibling: first in the parent's content
constexpr int InsertBefore = 0x2000;   // before the previous sibling, or first in the parent
constexpr int AsChild = 0x4000;        // a child of the main position
}  // namespace XmlAddFlags

// Bits of XmlElementRecord::flags above the depth (bits 0-15).
namespace XmlRecordFlags {
constexpr uint32_t DepthMask = 0xFFFF;
constexpr uint32_t FirstChild = 0x80000;
constexpr uint32_t NoEndTag = 0x100000;
constexpr uint32_t BadData = 0x200000;      // the parser met an error inside the element
constexpr uint32_t NotWellFormed = 0x800000;  // on record 0: the document is not well formed
}  // namespace XmlRecordFlags

// Where one element lies in the text, and its links. Record 0 describes the document (start
// 0, the text's length, first child the root).
struct XmlElementRecord {
    int32_t start = 0;       // offset of the element's "<"
    int32_t length = 0;      // the whole element, tags included
    uint32_t tagLengths = 0; // start tag in the low 22 bits, end tag in the high 10 (0: none)
    uint32_t flags = 0;      // depth and XmlRecordFlags
    int32_t parent = 0;      // 0 for a top-level element
    int32_t firstChild = 0;
    int32_t nextSibling = 0;
    // A first child's previous sibling is its parent's last child (circular backwards).
    int32_t previousSibling = 0;

    int StartTagLength() const { return int(tagLengths & 0x3FFFFF); }
    int EndTagLength() const { return int(tagLengths >> 22); }
    void SetTagLengths(int startTag, int endTag) {
        tagLengths = (uint32_t(startTag) & 0x3FFFFF) | (uint32_t(endTag) << 22);
    }
    int Depth() const { return int(flags & XmlRecordFlags::DepthMask); }
    friend bool operator==(const XmlElementRecord&, const XmlElementRecord&) = default;
};

class CXmlDocument {
  public:
    // An empty document; its result reads "Empty document".
    CXmlDocument();
    ~CXmlDocument();
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;

    // Replaces the text, clears the result and parses; returns IsWellFormed.
    bool SetDocumentText(const QString& text = QString());
    // Rebuilds the element table from the text; returns IsWellFormed. A result set before
    // stays in front of the parse's message.
    bool ParseDocument();
    // Record 0 not flagged not well formed, and exactly one top-level element.
    bool IsWellFormed() const;

    // Adds an element with a value (may be empty) at the position the flags name. Fails
    // without change for a child without a main position, and for NoEndTag with a value.
    bool AddElement(const QString& name, QString value, int flags);
    // Makes the current child the main position (fails without a main element).
    bool EnterElement();
    // Makes the parent the main position (fails at the document level).
    bool LeaveElement();

    // Writes the text as UTF-8, replacing the file only once it is completely written. The
    // result receives "N wide chars to M bytes" or the system's error text.
    bool SaveToFile(const QString& path);

    const QString& Text() const { return text_; }
    const QString& Result() const { return result_; }
    int MainPosition() const { return mainPosition_; }
    int ChildPosition() const { return childPosition_; }
    int ParentPosition() const { return parentPosition_; }
    int NodeKind() const { return nodeKind_; }
    // Records 0 .. RecordCount() - 1 are in use.
    int RecordCount() const { return nextFreeRecord_; }
    const XmlElementRecord& Record(int index) const { return RecordAt(index); }
    // The name token after an element's "<".
    QString GetTagName(int index) const;

    // Match end tags without regard to case when parsing (parse flag 8).
    static constexpr int ParseIgnoreCase = 8;
    void SetParseFlags(int flags) { parseFlags_ = flags; }

  private:
    struct Insertion;
    class TextPieces;
    static constexpr int kBlockShift = 16;
    static constexpr int kBlockSize = 1 << kBlockShift;

    QString text_;
    QString result_;
    int parentPosition_ = 0;
    int mainPosition_ = 0;
    int childPosition_ = 0;
    int nextFreeRecord_ = 0;
    int nodeKind_ = 0;
    int nodeOffset_ = 0;
    int nodeLength_ = 0;
    int parseFlags_ = 0;
    // Records in blocks of kBlockSize; the last block holds only what is reserved.
    std::vector<std::vector<XmlElementRecord>> blocks_;
    int reservedRecords_ = 0;

    XmlElementRecord& RecordAt(int index) {
        return blocks_[index >> kBlockShift][index & (kBlockSize - 1)];
    }
    const XmlElementRecord& RecordAt(int index) const {
        return blocks_[index >> kBlockShift][index & (kBlockSize - 1)];
    }
    // Calls visit on every record of the subtree under root, root first, in document order.
    template <typename Visit>
    void VisitSubtree(int root, Visit&& visit) {
        int i = root;
        while (true) {
            XmlElementRecord& r = RecordAt(i);
            visit(r);
            if (r.firstChild != 0) {
                i = r.firstChild;
                continue;
            }
            while (i != root && RecordAt(i).nextSibling == 0) i = RecordAt(i).parent;
            if (i == root) return;
            i = RecordAt(i).nextSibling;
        }
    }
    // Makes room for count records (0: the used count and half of it).
    void ReserveRecords(int count);
    int TakeRecord();

    enum class Link { AfterPrevious, BeforePrevious, First, Last };

    // Puts the element's text into the document; returns the change of the text's length.
    int InsertNodeText(Insertion& insertion);
    void LinkRecord(int index, int parent, int previous, Link link);
    // Moves the elements after the new one in document order, and grows those around it.
    void ShiftFollowingRecords(int index, int delta);
    // Replaces removed characters at a position by head + body + tail; a text that must grow
    // gets room for half as much again.
    void ReplaceText(int position, int removed, const TextPieces& head, QString body,
                     const TextPieces& tail);

    void ParseElements(bool& hasMessage);
    void CloseUnended(struct XmlNodeInfo& node);
    void AddParseMessage(const QString& message, bool& hasMessage);
};
