/*
 * Holds the recent paths in memory between a Read and a Write of the profile, under the keys File1
 * to File4 of the list's section.
 */
#include "view/app/recent_files.h"

#include "platform/profile.h"

#include <QFileInfo>

namespace {

QString Key(int i) {
    return QStringLiteral("File%1").arg(i + 1);
}

bool SameFile(const QString& a, const QString& b) {
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

}  // namespace

void RecentFileList::Read(const Profile& profile) {
    files_.clear();
    // Empty entries are skipped, so a gap in the profile closes up in the list.
    for (int i = 0; i < kSize; ++i) {
        const QString path = profile.GetString(section_, Key(i), QString());
        if (!path.isEmpty()) files_.append(path);
    }
}

void RecentFileList::Write(Profile& profile) const {
    // Every key is written, and keys past the list's end are blanked, so entries left by a longer
    // list are cleared.
    for (int i = 0; i < kSize; ++i)
        profile.SetString(section_, Key(i), i < files_.size() ? files_[i] : QString());
}

void RecentFileList::Add(QString path) {
    Remove(path);
    files_.prepend(QFileInfo(path).absoluteFilePath());
    while (files_.size() > kSize) files_.removeLast();
}

void RecentFileList::Remove(QString path) {
    files_.removeIf([&](const QString& file) { return SameFile(file, path); });
}
