// The help and web commands of the document: the maker's web site, the user forum of the UI
// language and the help page on ordering, each handed to the desktop's handler. The addresses
// are profile strings that the program only reads; none is set by default.
#include "document/help_commands.h"

#include "document/pavelor_doc.h"
#include "model/text/text_language.h"
#include "model/text/text_table.h"
#include "platform/profile.h"
#include "platform/shell/shell_open.h"

#include <QFileInfo>
#include <QUrl>

namespace {

constexpr int kTextNoAddress = 2520;
constexpr int kTextCannotOpen = 2521;

constexpr int kFrench = 0x40C;

}  // namespace

QString ForumAddressKey(int language) {
    switch (language) {
    case 1036: return QStringLiteral("forum_fr");
    case 1034: return QStringLiteral("forum_es");
    case 1040: return QStringLiteral("forum_it");
    case 1031: return QStringLiteral("forum_de");
    default: return QStringLiteral("forum");
    }
}

QString OrderingHelpPage(const QString& programFolder, int language) {
    const QString folder = language == kFrench ? QStringLiteral("40C") : QStringLiteral("409");
    return programFolder + QStringLiteral("Help/") + folder +
           QStringLiteral("/MenuPavelor/CommandePavelor.htm");
}

namespace {

// Hands the page on; a failure is told, naming what could not be opened.
void OpenPage(CPavelorDoc& doc, const QUrl& page, const QString& shown) {
    const bool opened = doc.openPage ? doc.openPage(page) : OpenInShell(page);
    if (!opened) doc.Window().MessageBox(LoadText(kTextCannotOpen).arg(shown), MessageKind::Notice);
}

// The address under the key; only a web address is opened, an empty one is not handed on.
void OpenAddress(CPavelorDoc& doc, const QString& key) {
    const QString address =
        CurrentProfile().GetString(kWebAddressSection, key, QString()).trimmed();
    if (address.isEmpty()) {
        doc.Window().MessageBox(LoadText(kTextNoAddress).arg(kWebAddressSection + '\\' + key),
                                MessageKind::Notice);
        return;
    }
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        doc.Window().MessageBox(LoadText(kTextCannotOpen).arg(address), MessageKind::Notice);
        return;
    }
    OpenPage(doc, url, address);
}

}  // namespace

void CPavelorDoc::OnHelpWebSite() {
    OpenAddress(*this, kWebSiteKey);
}

void CPavelorDoc::OnHelpForums() {
    OpenAddress(*this, ForumAddressKey(GetUiLanguage()));
}

void CPavelorDoc::OnHelpOrdering() {
    const QString page = OrderingHelpPage(programFolder, GetUiLanguage());
    if (!QFileInfo(page).isFile()) {
        Window().MessageBox(LoadText(kTextCannotOpen).arg(page), MessageKind::Notice);
        return;
    }
    OpenPage(*this, QUrl::fromLocalFile(page), page);
}
