/*
 * Unit tests of CXmlDocument. They cover building text with AddElement and its flags, moving the
 * parent, main and child positions with EnterElement and LeaveElement, and parsing text with
 * SetDocumentText and its messages. Most cases check the table with EXPECT_RECORDS_SOUND and also
 * parse the built text into a second document, which must record the same tree the calls built. In
 * the cases shown, AddElement without AsChild adds after the main position at the parent's level,
 * and with AsChild adds into the main position after the child position.
 */
#include "order/xml/xml_document.h"
#include "xml_checks.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace XmlAddFlags;

TEST(XmlDocument, NewDocumentIsEmptyAndNotWellFormed) {
    CXmlDocument doc;
    EXPECT_EQ(doc.Result(), "Empty document");
    EXPECT_FALSE(doc.IsWellFormed());
    EXPECT_TRUE(doc.Text().isEmpty());
    // Record 0, the document itself, exists before any element is added.
    EXPECT_EQ(doc.RecordCount(), 1);
    EXPECT_FALSE(doc.EnterElement());
    EXPECT_FALSE(doc.LeaveElement()) << "at the document level";
}

TEST(XmlDocument, ChildrenTurnAnEmptyElementIntoStartAndEndTags) {
    CXmlDocument doc;
    // With no flags and no main position, A becomes the first top-level element and the main
    // position, with no child position yet.
    ASSERT_TRUE(doc.AddElement("A", "", 0));
    EXPECT_EQ(doc.Text(), "<A/>\r\n");
    EXPECT_TRUE(doc.IsWellFormed());
    EXPECT_EQ(doc.MainPosition(), 1);
    EXPECT_EQ(doc.ChildPosition(), 0);

    // Adding a child rewrites the empty "<A/>" as a start tag and an end tag with line breaks
    // around the child, and B becomes the child position.
    ASSERT_TRUE(doc.AddElement("B", "x", AsChild));
    EXPECT_EQ(doc.Text(), "<A>\r\n<B>x</B>\r\n</A>\r\n");
    EXPECT_EQ(doc.MainPosition(), 1);
    EXPECT_EQ(doc.ChildPosition(), 2);

    ASSERT_TRUE(doc.AddElement("C", "", AsChild));
    EXPECT_EQ(doc.Text(), "<A>\r\n<B>x</B>\r\n<C/>\r\n</A>\r\n");
    // Offsets count UTF-16 characters. A starts at 0 and its 25 characters end with "</A>",
    // leaving out the final CRLF. B starts at 5, after "<A>\r\n", and spans the 8 characters of
    // "<B>x</B>". C starts at 15 as "<C/>", with no end tag.
    EXPECT_EQ(RecordTree(doc), "A[0,25,3,4]{B[5,8,3,4],C[15,4,4,0]}");
    EXPECT_RECORDS_SOUND(doc);
    EXPECT_TRUE(doc.IsWellFormed());

    // Entering the child C, then adding after it at its level, then leaving twice.
    ASSERT_TRUE(doc.EnterElement());
    // Entering makes the old main position A the parent and the child C the main position.
    EXPECT_EQ(doc.ParentPosition(), 1);
    EXPECT_EQ(doc.MainPosition(), 3);
    ASSERT_TRUE(doc.AddElement("D", "", 0));
    EXPECT_EQ(doc.Text(), "<A>\r\n<B>x</B>\r\n<C/>\r\n<D/>\r\n</A>\r\n");
    ASSERT_TRUE(doc.LeaveElement());
    EXPECT_EQ(doc.MainPosition(), 1);
    // Leaving makes D, the element left, the child position, so a following AsChild call would add
    // after it.
    EXPECT_EQ(doc.ChildPosition(), 4);
    EXPECT_EQ(doc.ParentPosition(), 0);
    const QString before = doc.Text();
    EXPECT_FALSE(doc.LeaveElement());
    EXPECT_EQ(doc.MainPosition(), 1) << "leaving at the document level changes nothing";
    EXPECT_EQ(doc.Text(), before);
    EXPECT_RECORDS_SOUND(doc);
}

// The fixture of the flag table: R holding X holding Z, with the parent X and no main
// position, so that an element added without AsChild has no previous sibling.
void RootXZ(CXmlDocument& doc) {
    doc.AddElement("R", "", 0);
    doc.AddElement("X", "", AsChild);
    doc.EnterElement();
    doc.AddElement("Z", "", AsChild);
    doc.LeaveElement();
    doc.EnterElement();  // parent R, main X, child 0
}

// Leaves R as the main position with no child position, so an AsChild call adds into the empty
// "<R/>" and a call without it adds a second top-level element.
void EmptyRoot(CXmlDocument& doc) { doc.AddElement("R", "", 0); }

// After RootXZ the parent is R and the main position is X. A call without AsChild therefore places
// W beside X in R, and a call with AsChild places it after Z inside X.
TEST(XmlDocument, EachFlagWritesItsText) {
    struct Case {
        const char* what;
        std::function<void(CXmlDocument&)> setUp;
        QString name, value;
        int flags;
        QString text;
    };
    // In the CDATA case the "]]>" inside the value is split after "]]", closing one section and
    // opening another that starts with ">". KeepEntities keeps well-formed references such as
    // "&amp;", "&#65;" and "&x_1.-:;". It escapes "&x y;", "& ;" and a lone trailing "&".
    const Case cases[] = {
        {"top level after the root", EmptyRoot, "S", "", 0, "<R/>\r\n<S/>\r\n"},
        {"cdata", EmptyRoot, "B", "a]]>b<", AsChild | Cdata,
         "<R>\r\n<B><![CDATA[a]]]]><![CDATA[>b<]]></B>\r\n</R>\r\n"},
        {"no line breaks into an empty parent", EmptyRoot, "B", "x", AsChild | NoLineBreaks,
         "<R><B>x</B></R>\r\n"},
        {"space before slash", EmptyRoot, "B", "", AsChild | SpaceBeforeSlash,
         "<R>\r\n<B />\r\n</R>\r\n"},
        {"keep entities", EmptyRoot, "B", "a&amp;b&#65;&x_1.-:;&x y;& ;&", AsChild | KeepEntities,
         "<R>\r\n<B>a&amp;b&#65;&x_1.-:;&amp;x y;&amp; ;&amp;</B>\r\n</R>\r\n"},
        {"no end tag", EmptyRoot, "B", "", AsChild | NoEndTag, "<R>\r\n<B>\r\n</R>\r\n"},
        {"escape quotes", EmptyRoot, "B", "'\"<", AsChild | EscapeQuotes,
         "<R>\r\n<B>&apos;&quot;&lt;</B>\r\n</R>\r\n"},
        {"quotes stay without the flag", EmptyRoot, "B", "'\"", AsChild,
         "<R>\r\n<B>'\"</B>\r\n</R>\r\n"},
        {"a CR as a reference, the LF as it is", EmptyRoot, "B", "a\r\nb\rc", AsChild,
         "<R>\r\n<B>a&#13;\nb&#13;c</B>\r\n</R>\r\n"},
        {"a CR between two sections", EmptyRoot, "B", "a\rb", AsChild | Cdata,
         "<R>\r\n<B><![CDATA[a]]>&#13;<![CDATA[b]]></B>\r\n</R>\r\n"},
        {"last child of the main position", RootXZ, "W", "", AsChild,
         "<R>\r\n<X>\r\n<Z/>\r\n<W/>\r\n</X>\r\n</R>\r\n"},
        {"after the main position at its level", RootXZ, "W", "", 0,
         "<R>\r\n<X>\r\n<Z/>\r\n</X>\r\n<W/>\r\n</R>\r\n"},
        {"insert before the previous sibling", RootXZ, "W", "", InsertBefore,
         "<R>\r\n<W/>\r\n<X>\r\n<Z/>\r\n</X>\r\n</R>\r\n"},
        {"no line breaks after a sibling", RootXZ, "W", "v", NoLineBreaks,
         "<R>\r\n<X>\r\n<Z/>\r\n</X><W>v</W>\r\n</R>\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CXmlDocument doc;
        c.setUp(doc);
        ASSERT_TRUE(doc.AddElement(c.name, c.value, c.flags));
        EXPECT_EQ(doc.Text(), c.text);
        EXPECT_RECORDS_SOUND(doc);
        // The table agrees with what a parse of the same text finds.
        CXmlDocument parsed;
        // SetDocumentText parses the text, so the table built by the calls must match the one a
        // parse of the same text records.
        parsed.SetDocumentText(doc.Text());
        EXPECT_EQ(RecordTree(parsed), RecordTree(doc));
    }
}

TEST(XmlDocument, FirstInTheParentWithoutPreviousSibling) {
    // With no previous sibling, InsertBefore and ReplaceContent put the element first in the
    // parent's content, and its record first among the children.
    for (int flags : {InsertBefore, ReplaceContent}) {
        CXmlDocument doc;
        RootXZ(doc);
        // Entering X makes it the parent with no main position, so W has no previous sibling.
        ASSERT_TRUE(doc.EnterElement());  // parent X, no main position
        ASSERT_TRUE(doc.AddElement("W", "", flags));
        const QString expected = flags == InsertBefore
                                     ? "<R>\r\n<X>\r\n<W/>\r\n<Z/>\r\n</X>\r\n</R>\r\n"
                                     : "<R>\r\n<X><W/>\r\n\r\n<Z/>\r\n</X>\r\n</R>\r\n";
        EXPECT_EQ(doc.Text(), expected) << flags;
        EXPECT_RECORDS_SOUND(doc);
        CXmlDocument parsed;
        parsed.SetDocumentText(doc.Text());
        EXPECT_EQ(RecordTree(parsed), RecordTree(doc)) << flags;
    }
}

TEST(XmlDocument, ChildOfAnElementWrittenWithoutEndTagGivesItOne) {
    CXmlDocument doc;
    doc.AddElement("R", "", 0);
    doc.AddElement("B", "", AsChild | NoEndTag);
    // B is written as "<B>" alone, with no end tag, and record 2 carries NoEndTag.
    EXPECT_TRUE(doc.Record(2).flags & XmlRecordFlags::NoEndTag);
    ASSERT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.LeaveElement());  // main R, child B
    ASSERT_TRUE(doc.EnterElement());  // main B
    // Adding a child forces B to get the end tag "</B>", and its NoEndTag flag is cleared.
    ASSERT_TRUE(doc.AddElement("C", "1", AsChild));
    EXPECT_EQ(doc.Text(), "<R>\r\n<B>\r\n<C>1</C>\r\n</B>\r\n</R>\r\n");
    EXPECT_FALSE(doc.Record(2).flags & XmlRecordFlags::NoEndTag);
    EXPECT_RECORDS_SOUND(doc);
}

TEST(XmlDocument, RefusedCallsChangeNothing) {
    CXmlDocument doc;
    // A refused call adds no record, leaves the text as it was and leaves the child position at 0.
    EXPECT_FALSE(doc.AddElement("A", "", AsChild)) << "a child without a main position";
    EXPECT_TRUE(doc.Text().isEmpty());
    EXPECT_EQ(doc.RecordCount(), 1);
    doc.AddElement("A", "", 0);
    const QString text = doc.Text();
    EXPECT_FALSE(doc.AddElement("B", "v", AsChild | NoEndTag)) << "no end tag with a value";
    EXPECT_FALSE(doc.AddElement("", "v", AsChild)) << "no name";
    // A 1021-character name gives an end tag of 1024 characters once "</" and ">" are added, and
    // it is refused. A 1020-character name gives 1023 and is accepted below.
    EXPECT_FALSE(doc.AddElement(QString(1021, u'n'), "", AsChild)) << "end tag too long to record";
    EXPECT_EQ(doc.Text(), text);
    EXPECT_EQ(doc.RecordCount(), 2);
    EXPECT_EQ(doc.ChildPosition(), 0);
    EXPECT_TRUE(doc.AddElement(QString(1020, u'n'), "", AsChild));
}

TEST(XmlDocument, ValuesKeepWhatXmlCanHoldAndMarkTheRest) {
    struct Case {
        const char* what;
        QString value;
        QString escaped;  // as written in the element
        QString cdata;    // inside the CDATA section
    };
    // The high and low halves of one surrogate pair, so the cases can place them together or
    // alone.
    const QChar high(char16_t(0xD83D)), low(char16_t(0xDE00));
    // A lone surrogate, a control other than tab, LF and CR, and U+FFFE or U+FFFF each become "?",
    // while U+FFFD is kept. A CR is written as "&#13;". Inside CDATA the section is closed before
    // the CR and reopened after it, which leaves an empty section at the end of the controls case.
    const Case cases[] = {
        {"markup", "a<b&c>d", "a&lt;b&amp;c&gt;d", "a<b&c>d"},
        {"quotes", "'\"", "'\"", "'\""},
        {"pair above U+FFFF", QString(high) + low, QString(high) + low, QString(high) + low},
        {"lone high surrogate, next kept", QString(high) + "a", "?a", "?a"},
        {"lone low surrogate", QString(low) + "b", "?b", "?b"},
        {"high at the end", QString("c") + high, "c?", "c?"},
        {"two highs then a low", QString(high) + high + low, QString("?") + high + low,
         QString("?") + high + low},
        {"controls", QString("\x0B\x01\x1F") + QChar(0) + "\t\n\r", "????\t\n&#13;",
         "????\t\n]]>&#13;<![CDATA["},
        {"non-characters", QString(QChar(0xFFFE)) + QChar(0xFFFF) + QChar(0xFFFD), "??\uFFFD",
         "??\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CXmlDocument doc;
        doc.AddElement("R", "", 0);
        doc.AddElement("V", c.value, AsChild);
        doc.AddElement("C", c.value, AsChild | Cdata);
        EXPECT_EQ(doc.Text(), "<R>\r\n<V>" + c.escaped + "</V>\r\n<C><![CDATA[" + c.cdata +
                                  "]]></C>\r\n</R>\r\n");
        // Record 2 is V, whose length is its value as written plus "<V>" and "</V>": 3 + 4 = 7
        // more characters.
        EXPECT_EQ(doc.Record(2).length, c.escaped.size() + 7);
        EXPECT_RECORDS_SOUND(doc);
    }
}

TEST(XmlDocument, ParseMessages) {
    struct Case {
        QString text;
        QString result;
        bool wellFormed;
    };
    // Offsets in the messages point at the "<" of the tag concerned: in "<a><b></a>" the end tag
    // starts at 6 and b's start tag at 3. Without ParseIgnoreCase, "</A>" does not close "a".
    // Quoted attribute values may hold ">" and "/>" without ending the tag. In the last case,
    // tag-like text inside a comment, processing instruction or CDATA is not taken as elements,
    // and "</a >" with a space closes "a".
    const Case cases[] = {
        {"", "Empty document", false},
        {"just text", "No root element", false},
        {"<?xml version='1.0'?>\r\n<!-- c -->", "No root element", false},
        {"<a/><b/>", "Root element has sibling", false},
        {"<a><b></a>", "End tag 'a' at offset 6 does not match start tag 'b' at offset 3", false},
        {"<a></b></a>", "No start tag for end tag 'b' at offset 3", false},
        {"<a><b>", "Element 'b' at offset 3 not ended", false},
        {"<a><1/></a>", "Incorrect tag name character at offset 3", false},
        {"<a><!x></a>", "Incorrect ! tag at offset 3", false},
        {"<a><!-x--></a>", "Incorrect comment tag at offset 3", false},
        {"<a><![x[ ]]></a>", "Incorrect tag at offset 3", false},
        {"<a></a", "Element end tag at offset 3 unterminated", false},
        {"<a><b x='>'", "Element tag at offset 3 unterminated", false},
        {"<a><![CDATA[x</a>", "CDATA Section at offset 3 unterminated", false},
        {"<a><?pi x</a>", "Processing instruction at offset 3 unterminated", false},
        {"<a><!-- x</a>", "Comment at offset 3 unterminated", false},
        {"<!DOCTYPE a", "Doctype at offset 0 unterminated", false},
        {"<a><", "tag at offset 3 unterminated", false},
        {"<a></A>", "No start tag for end tag 'A' at offset 3", false},
        {"<a x='>/' y=\"/>\"/>", "", true},
        {"<?xml version='1.0'?><!DOCTYPE a><a>t<!-- <b> --><?p <c>?><![CDATA[<d>]]></a >", "",
         true},
    };
    // Even a failed parse must leave a table that satisfies CheckRecords.
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.text));
        CXmlDocument doc;
        EXPECT_EQ(doc.SetDocumentText(c.text), c.wellFormed);
        EXPECT_EQ(doc.Result(), c.result);
        EXPECT_EQ(doc.IsWellFormed(), c.wellFormed);
        EXPECT_RECORDS_SOUND(doc);
    }
}

TEST(XmlDocument, ParseRecordsWhatItRecognises) {
    CXmlDocument doc;
    doc.SetDocumentText("<a><b><c/></a>");
    // b is not ended: it keeps its start tag only, and its child c follows it.
    EXPECT_EQ(RecordTree(doc), "a[0,14,3,4]{b[3,3,3,0],c[6,4,4,0]}");
    // Record 2 is b, flagged as missing its end tag, and the document record 0 carries
    // NotWellFormed.
    EXPECT_TRUE(doc.Record(2).flags & XmlRecordFlags::NoEndTag);
    EXPECT_TRUE(doc.Record(0).flags & XmlRecordFlags::NotWellFormed);
    // Record 3 is c, which the parse puts at depth 1 beside b rather than inside it.
    EXPECT_EQ(doc.Record(3).Depth(), 1);

    // The "<1" inside b is not a valid tag. Record 2, b, is flagged BadData while record 1, a, is
    // not. b still spans the 9 characters of "<b><1</b>" from offset 5.
    doc.SetDocumentText("<a>\r\n<b><1</b></a>");
    EXPECT_TRUE(doc.Record(2).flags & XmlRecordFlags::BadData);
    EXPECT_FALSE(doc.Record(1).flags & XmlRecordFlags::BadData);
    EXPECT_EQ(RecordTree(doc), "a[0,18,3,4]{b[5,9,3,4]}");

    // With ParseIgnoreCase, "</b>" closes "<B>" and "</A>" closes "<a>". The record keeps the name
    // as its start tag writes it.
    doc.SetParseFlags(CXmlDocument::ParseIgnoreCase);
    EXPECT_TRUE(doc.SetDocumentText("<a><B></b></A>"));
    EXPECT_EQ(RecordTree(doc), "a[0,14,3,4]{B[3,7,3,4]}");

    // A message set before a parse stays in front; a parse gives one message only.
    doc.SetParseFlags(0);
    doc.SetDocumentText("<a><b></c>");
    EXPECT_EQ(doc.Result(), "No start tag for end tag 'c' at offset 6");
    doc.ParseDocument();
    EXPECT_EQ(doc.Result(),
              "No start tag for end tag 'c' at offset 6, No start tag for end tag 'c' at offset 6");
}

TEST(XmlDocument, ParsedTextExtendedByCallsEqualsTheSameBuiltByCalls) {
    // Both documents get the same elements. The first part, A holding "1 & 2", comes either from a
    // call or from a parse of its text.
    auto build = [](CXmlDocument& doc, bool firstPart) {
        if (firstPart) {
            doc.AddElement("A", "1 & 2", 0);
        }
        doc.AddElement("B", "", 0);
        doc.AddElement("C", "<c>", AsChild);
        doc.AddElement("D", "", AsChild);
        doc.EnterElement();
        doc.AddElement("E", "e", AsChild);
        doc.LeaveElement();
    };
    CXmlDocument byCalls;
    build(byCalls, true);

    CXmlDocument start;
    start.AddElement("A", "1 & 2", 0);
    CXmlDocument extended;
    // After parsing A's text, the remaining calls must write the same text and records as after
    // the call that created A. Every record is compared field by field.
    extended.SetDocumentText(start.Text());
    build(extended, false);

    EXPECT_EQ(extended.Text(), byCalls.Text());
    EXPECT_EQ(RecordTree(extended), RecordTree(byCalls));
    EXPECT_RECORDS_SOUND(extended);
    for (int i = 0; i < byCalls.RecordCount(); ++i) {
        EXPECT_EQ(extended.Record(i), byCalls.Record(i)) << i;
    }
}

TEST(XmlDocument, TableGrowsPastOneBlockOfRecords) {
    constexpr int kChildren = 70000;  // more than one block of 65536 records
    CXmlDocument doc;
    doc.AddElement("R", "", 0);
    for (int i = 0; i < kChildren; ++i) ASSERT_TRUE(doc.AddElement("e", QString::number(i), AsChild));
    EXPECT_EQ(doc.RecordCount(), kChildren + 2);
    EXPECT_RECORDS_SOUND(doc);
    const XmlElementRecord& last = doc.Record(kChildren + 1);
    EXPECT_EQ(doc.Text().mid(last.start, last.length), "<e>69999</e>");
    // The first child's previousSibling names the last child, record 70001, so the ring still
    // closes across the block boundary.
    EXPECT_EQ(doc.Record(doc.Record(1).firstChild).previousSibling, kChildren + 1);

    CXmlDocument parsed;
    ASSERT_TRUE(parsed.SetDocumentText(doc.Text()));
    ASSERT_EQ(parsed.RecordCount(), doc.RecordCount());
    // A parse of the large text must rebuild every record identically.
    for (int i = 0; i < doc.RecordCount(); ++i) ASSERT_EQ(parsed.Record(i), doc.Record(i)) << i;
}

}  // namespace

namespace {

TEST(XmlDocument, LargeValuesBuiltAroundTheirBufferEqualCopiedOnes) {
    // A value larger than the text keeps its buffer when no one else holds it; a value still
    // held elsewhere is copied. Both must give the same document, wherever the element goes.
    auto build = [](bool keepCopies) {
        CXmlDocument doc;
        std::vector<QString> held;
        // Keeping a copy in held leaves a second reference to the string's shared data, so the
        // document must copy the value instead of taking over its buffer.
        auto value = [&](QString v) {
            if (keepCopies) held.push_back(v);
            return v;
        };
        doc.AddElement("R", value(QString(50, u'r')), 0);
        doc.AddElement("R2", "", 0);
        doc.AddElement("A", "a", AsChild);
        // InsertBefore with A as the child position puts B first in R2.
        doc.AddElement("B", value(QString(200, u'b')), AsChild | InsertBefore);  // before A
        doc.AddElement("C", value(QString(1000, u'&')), AsChild);  // escaped: a new string
        doc.EnterElement();
        // After entering, C is the main position, so D goes inside C, after C's escaped value,
        // with no line breaks.
        doc.AddElement("D", value(QString(5000, u'd')), AsChild | NoLineBreaks);
        return std::make_pair(doc.Text(), RecordTree(doc));
    };
    const auto adopted = build(false);
    const auto copied = build(true);
    EXPECT_EQ(adopted.first, copied.first);
    EXPECT_EQ(adopted.second, copied.second);
    // Besides the equality, the start of the text confirms where R's value and B were placed.
    EXPECT_TRUE(adopted.first.startsWith("<R>" + QString(50, u'r') + "</R>\r\n<R2>\r\n<B>bbb"));
}

}  // namespace
