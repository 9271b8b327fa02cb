// A local FTP server for tests: tests/support/ftp_server.py run by Debian's own interpreter
// (/usr/bin/python3, which has python3-pyftpdlib) on 127.0.0.1, a free port, a temporary root
// and a random password. The server ends itself after a minute; the fixture kills it sooner.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class FtpTestServer {
  public:
    enum class Mode { Normal, ReadOnly, NoSpace, Exit, Stall, Hold };
    // Hold mode: the server's reply to a stored file waits for this file in its root.
    static constexpr const char* kReleaseFile = "RELEASE";

    explicit FtpTestServer(Mode mode = Mode::Normal);
    // Kills the server if it still runs.
    ~FtpTestServer();

    // Empty once the server listens; else why it did not start.
    const QString& Error() const { return error_; }
    int Port() const { return port_; }
    QString User() const { return QStringLiteral("pavelor"); }
    const QString& Password() const { return password_; }
    // The server's root folder, where uploads land.
    QString RootPath(const QString& name) const { return root_.filePath(name); }
    // The server's events so far ("CONNECT", "LOGIN user", "STORED name", "QUIT"), waiting
    // up to 10 s for at least count of them.
    QStringList Events(int count);
    // True once the server process has ended (waiting up to 10 s for it).
    bool WaitForEnd();
    // What the server wrote to its error stream so far.
    QString ErrorOutput();

  private:
    QTemporaryDir root_;
    QString password_;
    QProcess process_;
    int port_ = 0;
    QString error_;
    QByteArray stderr_;
    QByteArray stdout_;
};

// A port on 127.0.0.1 on which nothing listens (it was free a moment ago).
int UnusedLocalPort();
