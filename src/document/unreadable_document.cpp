#include "document/unreadable_document.h"

#include "document/pavelor_doc.h"
#include "model/text/text_table.h"
#include "platform/archive.h"

#include <QFile>

namespace {

constexpr int kTextEmptyFile = 3004;
constexpr int kTextCannotOpen = 3005;
constexpr int kTextNotADesignFile = 3105;
constexpr int kTextDamaged = 3106;
constexpr int kTextNewerVersion = 3107;
// The integers before the names: the design's size, colour count, plate size and its settings.
constexpr int kLeadingIntegers = 18;
// Versions above this are no version a design file was ever given: the head is something else.
constexpr int kHighestPlausibleVersion = 999;

}  // namespace

QString UnreadableDocumentReason(const QString& filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) return LoadText(kTextCannotOpen);
    if (file.size() == 0) return LoadText(kTextEmptyFile);
    int32_t version = 0;
    try {
        DeviceSource source(file);
        CArchive archive(source);
        int32_t value = 0;
        for (int i = 0; i < kLeadingIntegers; ++i) archive >> value;
        QString name;
        archive >> name >> name >> name;  // the currency, twice, and the tile palette's file
        archive >> version;
    } catch (const ArchiveError&) {
        return LoadText(kTextNotADesignFile);
    }
    if (version < 1 || version > kHighestPlausibleVersion) return LoadText(kTextNotADesignFile);
    if (version > kDocumentFileVersion)
        return LoadText(kTextNewerVersion).arg(version).arg(kDocumentFileVersion);
    return LoadText(kTextDamaged);
}
