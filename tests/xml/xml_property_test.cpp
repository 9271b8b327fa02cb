// Random calls on a document, checked against a model of the tree they should build: the
// positions after every call, the table, what QXmlStreamReader reads from the text, what a
// parse of the text records, and xmllint on some of the saved files.
#include "order/xml/xml_document.h"
#include "xml_checks.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using namespace XmlAddFlags;

struct Node {
    QString name;
    QString value;
    int parent = 0;
    std::vector<int> children;
};

struct Model {
    std::vector<Node> nodes{Node{}};  // 0: the document
    int parent = 0, main = 0, child = 0, kind = 0;
};

// What a reader gets back from a value: what XML cannot hold as "?", everything else as it
// was, a CR included.
QString ReadBack(const QString& value) {
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < value.size() &&
                          QChar::isLowSurrogate(value[i + 1].unicode());
        if (pair) {
            out += value.mid(i++, 2);
        } else if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || QChar::isSurrogate(c) ||
                   c >= 0xFFFE) {
            out += u'?';
        } else {
            out += QChar(c);
        }
    }
    return out;
}

QString ModelTree(const Model& m, int index) {
    const Node& n = m.nodes[index];
    if (n.children.empty()) return n.name + "=" + ReadBack(n.value);
    QString out = n.name + "{";
    for (size_t k = 0; k < n.children.size(); ++k) {
        if (k) out += u',';
        out += ModelTree(m, n.children[k]);
    }
    return out + "}";
}

QString RandomValue(std::mt19937& rng) {
    static const QString alphabet = QString("az <>&\"']\t\n\r\x0B") + QChar(0) + QChar(0xE9) +
                                    QChar(0xFFFE) + QChar(0xD83D) + QChar(0xDE00);
    const int length = int(rng() % 8);
    QString value;
    for (int i = 0; i < length; ++i) {
        if (rng() % 6 == 0) value += u"]]>";
        else value += alphabet[int(rng() % alphabet.size())];
    }
    return value;
}

// One random call on the document and the model; false when the two disagree.
void Step(std::mt19937& rng, CXmlDocument& doc, Model& m) {
    const int what = int(rng() % 10);
    if (what == 0) {
        const bool expected = m.main != 0 && m.kind == 1;
        ASSERT_EQ(doc.EnterElement(), expected);
        if (expected) {
            m.parent = m.main;
            m.main = m.child;
            m.child = 0;
            m.kind = m.main != 0;
        }
        return;
    }
    if (what == 1) {
        const bool expected = m.parent != 0;
        ASSERT_EQ(doc.LeaveElement(), expected);
        if (expected) {
            m.child = m.main;
            m.main = m.parent;
            m.parent = m.nodes[m.parent].parent;
            m.kind = 1;
        }
        return;
    }
    static const int extras[] = {Cdata, NoLineBreaks, SpaceBeforeSlash, EscapeQuotes,
                                 InsertBefore, ReplaceContent};
    static const char* names[] = {"a", "b", "Item", "x-y", "_z", "n.1"};
    const bool asChild = m.nodes[0].children.empty() ? false : rng() % 3 != 0;
    int flags = asChild ? AsChild : 0;
    for (int extra : extras)
        if (rng() % 5 == 0) flags |= extra;
    const QString name = names[rng() % 6];
    const QString value = rng() % 5 < 2 ? QString() : RandomValue(rng);
    if (asChild && m.main == 0) {
        const QString before = doc.Text();
        ASSERT_FALSE(doc.AddElement(name, value, flags));
        ASSERT_EQ(doc.Text(), before);
        return;
    }
    const int parent = asChild ? m.main : m.parent;
    const int previous = asChild ? m.child : m.main;
    // One root only, and no children under an element with a value: the reader's tree then
    // tells every value apart from the line breaks between elements.
    if ((parent == 0 && !m.nodes[0].children.empty()) || !m.nodes[parent].value.isEmpty()) return;
    ASSERT_TRUE(doc.AddElement(name, value, flags));
    const int index = int(m.nodes.size());
    m.nodes.push_back(Node{name, value, parent, {}});
    std::vector<int>& siblings = m.nodes[parent].children;
    auto at = siblings.end();
    if (previous != 0) {
        at = std::find(siblings.begin(), siblings.end(), previous);
        if (!(flags & InsertBefore)) ++at;
    } else if (flags & (InsertBefore | ReplaceContent)) {
        at = siblings.begin();
    }
    siblings.insert(at, index);
    if (asChild) {
        m.child = index;
    } else {
        m.main = index;
        m.child = 0;
    }
    m.kind = 1;
}

TEST(XmlDocumentProperty, RandomCallsReadBackAsTheirTree) {
    QTemporaryDir dir;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        CXmlDocument doc;
        Model m;
        const int steps = 5 + int(rng() % 60);
        for (int s = 0; s < steps; ++s) {
            Step(rng, doc, m);
            if (HasFatalFailure()) return;
            ASSERT_EQ(doc.ParentPosition(), m.parent);
            ASSERT_EQ(doc.MainPosition(), m.main);
            ASSERT_EQ(doc.ChildPosition(), m.child);
        }
        ASSERT_EQ(doc.RecordCount(), int(m.nodes.size()));
        EXPECT_RECORDS_SOUND(doc);
        if (m.nodes[0].children.empty()) continue;
        ASSERT_EQ(ReaderTree(doc.Text()), ModelTree(m, m.nodes[0].children[0]))
            << doc.Text().toStdString();

        CXmlDocument parsed;
        EXPECT_TRUE(parsed.SetDocumentText(doc.Text())) << parsed.Result().toStdString();
        EXPECT_EQ(RecordTree(parsed), RecordTree(doc));

        if (seed % 30 == 0) {
            const QString path = dir.filePath(QString("random-%1.xml").arg(seed));
            ASSERT_TRUE(doc.SaveToFile(path));
            EXPECT_EQ(XmllintErrors(path), "");
        }
    }
}

}  // namespace
