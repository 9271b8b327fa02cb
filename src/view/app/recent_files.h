// The recent-file list of the File menu: at most four paths, the latest first, kept in the
// profile under the program's key.
#pragma once

#include <QString>
#include <QStringList>

class Profile;

class RecentFileList {
  public:
    static constexpr int kSize = 4;

    explicit RecentFileList(QString section) : section_(std::move(section)) {}

    void Read(const Profile& profile);
    void Write(Profile& profile) const;
    // Puts a path at the front; the same path (compared as the file system does) is not
    // listed twice and the oldest falls off. The paths are taken by value, so that one of the
    // list's own entries can be given.
    void Add(QString path);
    void Remove(QString path);
    const QStringList& Files() const { return files_; }

  private:
    QString section_;
    QStringList files_;
};
