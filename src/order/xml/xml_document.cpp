/*
 * Adds elements to an XML text in place while keeping the element records in step with it.
 * AddElement checks the name and flags and builds the open tag, the escaped or CDATA body and the
 * close tag as pieces. InsertNodeText chooses where they go and splices them in through
 * ReplaceText. A record is then taken and linked among its siblings, and every later record moves
 * and every ancestor grows by the change in length. Records live in blocks of 65536, and record 0
 * stands for the whole document. The parent, main and child positions form a cursor that
 * AddElement, EnterElement and LeaveElement move.
 */
#include "order/xml/xml_document.h"

#include "order/xml/xml_scan.h"
#include "order/xml/xml_text.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

namespace {

// The end tag's length must fit its 10 bits: "</" + name + ">".
constexpr int kMaxNameLength = 1023 - 3;

bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

}  // namespace

// Short pieces of text inserted at once.
class CXmlDocument::TextPieces {
  public:
    void Add(QStringView piece) {
        // Empty pieces are dropped, so an empty line break under NoLineBreaks costs nothing.
        // InsertNodeText fills at most six of the eight slots: close tag, line break and a
        // parent's "</" and name.
        if (!piece.isEmpty()) pieces_[count_++] = piece;
    }
    void Append(const TextPieces& other) {
        for (int i = 0; i < other.count_; ++i) Add(other.pieces_[i]);
    }
    qsizetype Length() const {
        qsizetype n = 0;
        for (int i = 0; i < count_; ++i) n += pieces_[i].size();
        return n;
    }
    // Writes the pieces at out; returns the end.
    char16_t* CopyTo(char16_t* out) const {
        for (int i = 0; i < count_; ++i) {
            std::memcpy(out, pieces_[i].utf16(), size_t(pieces_[i].size()) * 2);
            out += pieces_[i].size();
        }
        return out;
    }

  private:
    // These are views only: the name, literals and parent name they point at must outlive the
    // insertion.
    std::array<QStringView, 8> pieces_;
    int count_ = 0;
};

// What AddElement hands to InsertNodeText: the element's text as open + body + close.
struct CXmlDocument::Insertion {
    // Record index of the parent; 0 at document level.
    int parent = 0;
    // The sibling to insert after or before; 0 for none.
    int previous = 0;
    int flags = 0;
    TextPieces open;
    QString body;  // the escaped value
    TextPieces close;
    int start = 0;  // out: where the element's "<" lands
};

CXmlDocument::CXmlDocument() { SetDocumentText(); }

CXmlDocument::~CXmlDocument() = default;

bool CXmlDocument::SetDocumentText(const QString& text) {
    text_ = text;
    result_.clear();
    return ParseDocument();
}

bool CXmlDocument::IsWellFormed() const {
    if (blocks_.empty()) return false;
    const XmlElementRecord& document = RecordAt(0);
    if (document.flags & XmlRecordFlags::NotWellFormed) return false;
    // Exactly one top-level element: a root that has no next sibling.
    return document.firstChild != 0 && RecordAt(document.firstChild).nextSibling == 0;
}

QString CXmlDocument::GetTagName(int index) const {
    return GetTokenText(text_, ScanXmlNameToken(text_, RecordAt(index).start + 1));
}

bool CXmlDocument::EnterElement() {
    // Entering needs a main position that is an element. The current child becomes main; with no
    // child, the main position is 0 and the node kind 0.
    if (mainPosition_ == 0 || nodeKind_ != 1) return false;
    parentPosition_ = mainPosition_;
    mainPosition_ = childPosition_;
    childPosition_ = 0;
    nodeKind_ = mainPosition_ != 0 ? 1 : 0;
    return true;
}

bool CXmlDocument::LeaveElement() {
    if (parentPosition_ == 0) return false;
    childPosition_ = mainPosition_;
    mainPosition_ = parentPosition_;
    // The new parent is read from the old one's record. At top level it becomes 0, so a further
    // LeaveElement fails.
    parentPosition_ = RecordAt(parentPosition_).parent;
    nodeKind_ = 1;
    return true;
}

void CXmlDocument::ReserveRecords(int count) {
    const int used = nextFreeRecord_;
    // Growth by half: 10 used asks for 15, and 0 used asks for 1.
    if (count == 0) count = std::max(used + used / 2, used + 1);
    if (count <= reservedRecords_) return;
    // Reserving first and then resizing to the exact size keeps each block at the records
    // reserved, not at what vector growth would give.
    auto resizeExactly = [](std::vector<XmlElementRecord>& block, size_t size) {
        block.reserve(size);
        block.resize(size);
    };
    // A partly filled last block grows first. With one block of 40000 and a count of 70000, it is
    // filled to 65536 and a new block takes the other 4464, so one call adds at most one block.
    if (!blocks_.empty() && blocks_.back().size() < size_t(kBlockSize)) {
        const int base = int(blocks_.size() - 1) * kBlockSize;
        if (count - base <= kBlockSize) {
            resizeExactly(blocks_.back(), size_t(count - base));
            reservedRecords_ = count;
            return;
        }
        resizeExactly(blocks_.back(), kBlockSize);
    }
    const int base = int(blocks_.size()) * kBlockSize;
    blocks_.emplace_back();
    resizeExactly(blocks_.back(), size_t(std::min(count - base, kBlockSize)));
    reservedRecords_ = base + int(blocks_.back().size());
}

int CXmlDocument::TakeRecord() {
    if (nextFreeRecord_ >= reservedRecords_) ReserveRecords(0);
    const int index = nextFreeRecord_++;
    // The slot is reset to a default record, so nothing it held before survives.
    RecordAt(index) = XmlElementRecord{};
    return index;
}

void CXmlDocument::ReplaceText(int position, int removed, const TextPieces& head, QString body,
                               const TextPieces& tail) {
    const qsizetype oldSize = text_.size();
    const qsizetype after = oldSize - position - removed;
    const qsizetype newSize = oldSize - removed + head.Length() + body.size() + tail.Length();
    if (body.size() > oldSize && body.isDetached()) {
        // A value larger than the whole text (the tile list) keeps its buffer: the text is
        // built around it rather than the value copied into new memory. Prepending uses the
        // free space a QString may have before its characters.
        const char16_t* old = reinterpret_cast<const char16_t*>(text_.constData());
        // before is the text up to position plus head; rest is tail plus the text after the
        // removed characters.
        QString before(position + head.Length(), Qt::Uninitialized);
        head.CopyTo(std::copy_n(old, position, reinterpret_cast<char16_t*>(before.data())));
        QString rest(tail.Length() + after, Qt::Uninitialized);
        std::copy_n(old + position + removed, after,
                    tail.CopyTo(reinterpret_cast<char16_t*>(rest.data())));
        body.prepend(before);
        body.append(rest);
        text_ = std::move(body);
        return;
    }
    if (newSize > text_.capacity()) text_.reserve(newSize + newSize / 2 + 128);
    text_.resize(newSize);
    char16_t* data = reinterpret_cast<char16_t*>(text_.data());
    // inserted counts head, body and tail; memmove shifts the overlapping tail of the text. With
    // old size 100, position 40, one removed and 20 inserted, the 59 characters at 41 move to 60.
    const qsizetype inserted = newSize - oldSize + removed;
    std::memmove(data + position + inserted, data + position + removed, size_t(after) * 2);
    char16_t* out = head.CopyTo(data + position);
    std::memcpy(out, body.utf16(), size_t(body.size()) * 2);
    tail.CopyTo(out + body.size());
}

bool CXmlDocument::AddElement(const QString& name, QString value, int flags) {
    using namespace XmlAddFlags;
    const bool asChild = flags & AsChild;
    if (asChild && mainPosition_ == 0) return false;
    if ((flags & NoEndTag) && !value.isEmpty()) return false;
    if (name.isEmpty() || name.size() > kMaxNameLength) return false;

    Insertion insertion;
    // As a child, the element goes under the main position next to the current child. Otherwise it
    // is a sibling of the main position under its parent.
    insertion.parent = asChild ? mainPosition_ : parentPosition_;
    insertion.previous = asChild ? childPosition_ : mainPosition_;
    insertion.flags = flags;

    int length = 0;
    int startTag = 0;
    int endTag = 0;
    uint32_t recordFlags = 0;
    insertion.open.Add(u"<");
    insertion.open.Add(name);
    if (!value.isEmpty()) {
        insertion.body = (flags & Cdata) ? MakeCdataSection(value)
                                         : EscapeXmlText(std::move(value), flags);
        // Offsets are ints: a text that would outgrow them is refused.
        if (text_.size() + insertion.body.size() + 4 * name.size() + 16 > INT_MAX) return false;
        insertion.open.Add(u">");
        insertion.close.Add(u"</");
        insertion.close.Add(name);
        insertion.close.Add(u">");
        // For name "ab" and body "x&amp;": "<ab>" 4 + 6 + "</ab>" 5 = 15, start tag 4, end tag 5.
        length = int(insertion.body.size()) + 2 * int(name.size()) + 5;
        startTag = int(name.size()) + 2;
        endTag = int(name.size()) + 3;
    } else {
        if (flags & NoEndTag) {
            insertion.open.Add(u">");
            length = int(name.size()) + 2;
            recordFlags = XmlRecordFlags::NoEndTag;
        } else if (flags & SpaceBeforeSlash) {
            insertion.open.Add(u" />");
            length = int(name.size()) + 4;
        } else {
            insertion.open.Add(u"/>");
            length = int(name.size()) + 3;
        }
        // An empty element's start tag spans its whole length, which is how InsertNodeText later
        // tells that it is empty; its end tag length stays 0.
        startTag = length;
    }
    if (text_.size() + 4 * name.size() + 16 > INT_MAX) return false;

    // With room reserved here, TakeRecord below takes its record without growing a block.
    if (nextFreeRecord_ >= reservedRecords_) ReserveRecords(0);
    const int delta = InsertNodeText(insertion);

    const int index = TakeRecord();
    XmlElementRecord& record = RecordAt(index);
    record.start = insertion.start;
    record.length = length;
    record.SetTagLengths(startTag, endTag);
    record.flags = recordFlags;
    // Linked where its text went, so that the records follow the text's order.
    Link link = Link::Last;
    // Last applies when there is no previous sibling and no flag. InsertBefore or ReplaceContent
    // without a previous sibling makes the element the first child.
    if (insertion.previous != 0)
        link = (flags & InsertBefore) ? Link::BeforePrevious : Link::AfterPrevious;
    else if (flags & (InsertBefore | ReplaceContent))
        link = Link::First;
    LinkRecord(index, insertion.parent, insertion.previous, link);
    ShiftFollowingRecords(index, delta);
    // Record 0 follows the text's length, since ShiftFollowingRecords stops below it.
    RecordAt(0).length = int(text_.size());

    // The new element becomes the cursor's child or main position, and the node is an element
    // (kind 1).
    if (asChild) {
        childPosition_ = index;
    } else {
        mainPosition_ = index;
        childPosition_ = 0;
    }
    nodeOffset_ = 0;
    nodeLength_ = 0;
    nodeKind_ = 1;
    return true;
}

int CXmlDocument::InsertNodeText(Insertion& in) {
    using namespace XmlAddFlags;
    const QStringView crlf = (in.flags & NoLineBreaks) ? QStringView() : QStringView(u"\r\n");
    const bool documentLevel = in.parent == 0;
    XmlElementRecord& parent = RecordAt(in.parent);
    // empty: the start tag is the whole element ("<P/>", or "<P>" without end tag). contentless:
    // only the two tags, as in "<P></P>".
    const bool empty = !documentLevel && parent.StartTagLength() == parent.length;
    const bool contentless = !documentLevel && !empty &&
                             parent.StartTagLength() + parent.EndTagLength() == parent.length;
    const int contentStart = documentLevel ? 0 : parent.start + parent.StartTagLength();
    const int contentEnd =
        documentLevel ? int(text_.size()) : parent.start + parent.length - parent.EndTagLength();

    // before + the element + CR LF + after
    auto insert = [&](int at, int removed, const TextPieces& before, const TextPieces& after) {
        TextPieces head = before;
        head.Append(in.open);
        TextPieces tail = in.close;
        tail.Add(crlf);
        tail.Append(after);
        const qsizetype oldSize = text_.size();
        ReplaceText(at, removed, head, std::move(in.body), tail);
        return int(text_.size() - oldSize);
    };

    if (empty) {
        // "<P/>" becomes "<P>" CR LF, the element, CR LF, "</P>"; a parent written without
        // end tag ("<P>") gets the same text before its ">".
        const QString parentName = GetTagName(in.parent);
        const bool noEndTag = parent.flags & XmlRecordFlags::NoEndTag;
        // For "<P/>" at 10, at is 12, the "/", which is removed; the old ">" then closes the new
        // "</P>". The element starts at 13 + 2 = 15, the start tag becomes 3 and the end tag 4.
        // For "<P>" at 10, at is its ">", and nothing is removed.
        const int at = parent.start + parent.length - (noEndTag ? 1 : 2);
        TextPieces before;
        before.Add(u">");
        before.Add(crlf);
        TextPieces after;
        after.Add(u"</");
        after.Add(parentName);
        const int delta = insert(at, noEndTag ? 0 : 1, before, after);
        in.start = at + 1 + int(crlf.size());
        const int startTag = parent.StartTagLength() - (noEndTag ? 0 : 1);
        parent.SetTagLengths(startTag, int(parentName.size()) + 3);
        parent.flags &= ~XmlRecordFlags::NoEndTag;
        return delta;
    }
    if (contentless) {
        TextPieces before;
        before.Add(crlf);
        // The element lands between "<P>" and "</P>", with CR LF on each side.
        in.start = contentStart + int(crlf.size());
        return insert(contentStart, 0, before, TextPieces());
    }

    int point;
    if (in.previous != 0) {
        const XmlElementRecord& previous = RecordAt(in.previous);
        // InsertBefore puts it at the previous sibling's "<"; otherwise it goes just past that
        // sibling's end.
        point = (in.flags & InsertBefore) ? previous.start : previous.start + previous.length;
    } else if (in.flags & (ReplaceContent | InsertBefore)) {
        point = contentStart;
    } else {
        point = contentEnd;
    }
    if (!(in.flags & (NoLineBreaks | ReplaceContent))) {
        // Past the line break that ends the previous element, when markup or the end follows.
        int p = point;
        while (p < text_.size() && IsBlank(text_[p])) ++p;
        // After "<a/>" followed by CR LF and "<b/>", the point moves past the CR LF to "<b/>". If
        // text other than markup follows the blanks, the point stays where it was.
        if (p == text_.size() || text_[p] == u'<') point = p;
    }
    in.start = point;
    return insert(point, 0, TextPieces(), TextPieces());
}

void CXmlDocument::LinkRecord(int index, int parentIndex, int previous, Link link) {
    XmlElementRecord& record = RecordAt(index);
    XmlElementRecord& parent = RecordAt(parentIndex);
    record.parent = parentIndex;
    // Depths beyond the 16 bits stay at the largest.
    const int depth = parentIndex == 0 ? 0 : std::min(parent.Depth() + 1, 0xFFFF);
    record.flags = (record.flags & ~(XmlRecordFlags::DepthMask | XmlRecordFlags::FirstChild)) |
                   uint32_t(depth);
    // Last among existing children means after the last child, which the first child's back link
    // names. With no children, Last falls through to the first-child path.
    if (link == Link::Last && parent.firstChild != 0) {
        link = Link::AfterPrevious;
        previous = RecordAt(parent.firstChild).previousSibling;
    } else if (link == Link::BeforePrevious) {
        const XmlElementRecord& p = RecordAt(previous);
        // Before the previous sibling means after that sibling's own previous sibling. The
        // exception is when it is the first child, whose back link names the last child instead.
        link = (p.flags & XmlRecordFlags::FirstChild) ? Link::First : Link::AfterPrevious;
        previous = p.previousSibling;
    }
    if (link == Link::AfterPrevious) {
        XmlElementRecord& p = RecordAt(previous);
        record.previousSibling = previous;
        record.nextSibling = p.nextSibling;
        p.nextSibling = index;
        if (record.nextSibling != 0) RecordAt(record.nextSibling).previousSibling = index;
        else RecordAt(parent.firstChild).previousSibling = index;
        return;
    }
    // First child: it takes over the old first child's link to the last child.
    const int oldFirst = parent.firstChild;
    record.flags |= XmlRecordFlags::FirstChild;
    record.nextSibling = oldFirst;
    if (oldFirst != 0) {
        XmlElementRecord& old = RecordAt(oldFirst);
        record.previousSibling = old.previousSibling;
        old.previousSibling = index;
        old.flags &= ~XmlRecordFlags::FirstChild;
    } else {
        record.previousSibling = index;
    }
    parent.firstChild = index;
}

void CXmlDocument::ShiftFollowingRecords(int index, int delta) {
    if (delta == 0) return;
    // Every subtree after the element among its siblings, then after each of its ancestors;
    // each ancestor grows.
    int current = index;
    // Ancestors' starts lie before the insertion and stay where they are; the new element's own
    // start is already final.
    while (true) {
        for (int s = RecordAt(current).nextSibling; s != 0; s = RecordAt(s).nextSibling)
            VisitSubtree(s, [delta](XmlElementRecord& r) { r.start += delta; });
        const int parent = RecordAt(current).parent;
        if (parent == 0) return;  // record 0 follows the text's length
        RecordAt(parent).length += delta;
        current = parent;
    }
}

bool CXmlDocument::SaveToFile(const QString& path) {
    return SaveUtf16AsUtf8File(path, text_, result_);
}
