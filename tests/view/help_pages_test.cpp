// The help pages the build puts in the program's Help folder: present, equal to their
// sources, well-formed UTF-8 HTML whose links lead to pages and sections that exist.
#include "support/test_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <set>

namespace {

// Page paths are appended to these folders, so both end in a slash.
const QString kHelpFolder = TestBinFolder() + "/Help/";
const QString kSourceFolder = TestSourceFolder() + "/resources/help/";

struct Page {
    const char* path;  // below the Help folder
    const char* language;
};

// Folder 409 holds English pages and 40C French ones, under the same relative paths.
constexpr Page kPages[] = {
    {"409/Index.htm", "en"},
    {"40C/Index.htm", "fr"},
    {"409/MenuPavelor/CommandePavelor.htm", "en"},
    {"40C/MenuPavelor/CommandePavelor.htm", "fr"},
};

// A file that cannot be opened reads as empty, which the first test reports as missing.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The problems of a page's markup: tags that do not nest, and "&" that starts no entity.
QStringList MarkupProblems(const QString& html) {
    static const std::set<QString> empty = {"meta", "br", "img", "hr", "link", "input"};
    // The name must follow "<" or "</" directly, so "<!DOCTYPE" and comments never match.
    static const QRegularExpression tag(QStringLiteral("<(/?)([a-zA-Z][a-zA-Z0-9]*)[^>]*>"));
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]+|#x[0-9a-fA-F]+|[a-z]+);"));
    QStringList problems;
    QStringList open;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(2).toLower();
        if (empty.count(name)) continue;
        if (match.captured(1).isEmpty()) {
            open.push_back(name);
        } else if (open.isEmpty() || open.back() != name) {
            problems << QStringLiteral("</%1> closes <%2>").arg(name, open.value(open.size() - 1));
        } else {
            open.pop_back();
        }
    }
    if (!open.isEmpty()) problems << QStringLiteral("unclosed: ") + open.join(' ');
    // Every "&" must start an entity match anchored at its own offset; the number in the message
    // is the character position.
    for (qsizetype at = html.indexOf('&'); at >= 0; at = html.indexOf('&', at + 1)) {
        if (!entity
                 .match(html, at, QRegularExpression::NormalMatch,
                        QRegularExpression::AnchorAtOffsetMatchOption)
                 .hasMatch())
            problems << QStringLiteral("bare & at ") + QString::number(at);
    }
    return problems;
}

std::set<QString> SectionIds(const QString& html) {
    // Only id attributes preceded by whitespace count.
    static const QRegularExpression id(QStringLiteral("\\sid=\"([^\"]+)\""));
    std::set<QString> ids;
    for (auto it = id.globalMatch(html); it.hasNext();) ids.insert(it.next().captured(1));
    return ids;
}

QString PageText(const QString& path) {
    // Decoding errors are ignored here because the first test checks them.
    QStringDecoder decoder(QStringDecoder::Utf8);
    return decoder(ReadAll(path));
}

}  // namespace

TEST(HelpPages, AreBuiltFromTheirSourcesAsWellFormedUtf8Html) {
    for (const Page& page : kPages) {
        SCOPED_TRACE(page.path);
        const QString built = kHelpFolder + QString::fromLatin1(page.path);
        const QByteArray bytes = ReadAll(built);
        ASSERT_FALSE(bytes.isEmpty()) << built.toStdString() << " missing";
        // The built page must equal its source byte for byte.
        EXPECT_EQ(bytes, ReadAll(kSourceFolder + QString::fromLatin1(page.path)));

        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString html = decoder(bytes);
        EXPECT_FALSE(decoder.hasError());
        EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
        EXPECT_TRUE(html.contains(QStringLiteral("<html lang=\"%1\">").arg(page.language)));
        EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        EXPECT_TRUE(html.contains(QRegularExpression(QStringLiteral("<title>[^<]+</title>"))));
        EXPECT_TRUE(html.contains(QStringLiteral("<h1>")));
        EXPECT_EQ(MarkupProblems(html).join("; ").toStdString(), "");
    }
}

TEST(HelpPages, LinksLeadToPagesAndSectionsThatExist) {
    static const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
    int links = 0;
    for (const Page& page : kPages) {
        const QString path = kHelpFolder + QString::fromLatin1(page.path);
        const QString html = PageText(path);
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const QString href = it.next().captured(1);
            ++links;
            SCOPED_TRACE(QStringLiteral("%1 -> %2").arg(page.path, href).toStdString());
            // A scheme separator would point outside the Help folder.
            EXPECT_FALSE(href.contains(QStringLiteral("://")));  // no page outside the folder
            const qsizetype hash = href.indexOf('#');
            const QString file = hash < 0 ? href : href.left(hash);
            // A bare "#section" link stays on the same page; other links resolve against the
            // page's own folder.
            const QString target =
                file.isEmpty() ? path : QFileInfo(path).dir().absoluteFilePath(file);
            // A missing target stops the test, since the section check below would read nothing.
            ASSERT_TRUE(QFileInfo::exists(target));
            if (hash >= 0) {
                EXPECT_TRUE(SectionIds(PageText(target)).count(href.mid(hash + 1)));
            }
        }
    }
    // More than four links overall shows the link pattern really matched something.
    EXPECT_GT(links, 4);
}

TEST(HelpPages, EnglishAndFrenchHaveTheSameSections) {
    for (const char* page : {"Index.htm", "MenuPavelor/CommandePavelor.htm"}) {
        const std::set<QString> english = SectionIds(PageText(kHelpFolder + "409/" + page));
        EXPECT_FALSE(english.empty()) << page;
        // Both languages must declare exactly the same set of section ids.
        EXPECT_EQ(english, SectionIds(PageText(kHelpFolder + "40C/" + page))) << page;
    }
}

TEST(HelpPages, MarkupCheckFindsBrokenPages) {
    struct Case {
        const char* html;
        bool sound;
    };
    for (const Case& c : {
             // The last two cases fail differently: "</ul>" closing an open "<li>", and a "<div>"
             // never closed.
             Case{"<p>A &amp; B<br></p>", true},
             Case{"<ul><li>one</li></ul>", true},
             Case{"<p>A & B</p>", false},
             Case{"<p><b>bold</p></b>", false},
             Case{"<ul><li>one</ul>", false},
             Case{"<div>", false},
         }) {
        EXPECT_EQ(MarkupProblems(QString::fromUtf8(c.html)).isEmpty(), c.sound) << c.html;
    }
}
