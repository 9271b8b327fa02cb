// A local FTP server for tests: tests/support/ftp_server.py run by Debian's own interpreter
// (/usr/bin/python3, which has python3-pyftpdlib, python3-openssl and python3-cryptography) on
// 127.0.0.1, a free port, a temporary root and a random password, plain or offering explicit
// TLS with a throwaway certificate. The server ends itself after a minute; the fixture kills
// it sooner.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class FtpTestServer {
  public:
    // NoRename: the user may store and delete but not rename. StoreOnly: the user may list and
    // store, but neither rename nor delete (a drop box). NoRenameThenFull: as NoRename, and
    // every stored file after the first fails as on a full disk after 64 KB. Full: every store
    // is refused at once with the server's reason, "550 No space left on device.".
    enum class Mode {
        Normal,
        ReadOnly,
        NoRename,
        StoreOnly,
        NoRenameThenFull,
        NoSpace,
        Exit,
        Stall,
        Hold,
        Full
    };
    // Off: plain FTP only. Good: a certificate for 127.0.0.1 from the authority of CaFile().
    // Untrusted: a certificate for 127.0.0.1 from another authority. WrongHost: a certificate
    // from the authority of CaFile() for another host.
    enum class Tls { Off, Good, Untrusted, WrongHost };
    // Hold mode: the server's reply to a stored file waits for this file in its root.
    static constexpr const char* kReleaseFile = "RELEASE";
    // Hold mode: lets the server reply (puts the release file in its root).
    bool Release();

    explicit FtpTestServer(Mode mode = Mode::Normal, Tls tls = Tls::Off);
    // Kills the server if it still runs.
    ~FtpTestServer();

    // Empty once the server listens; else why it did not start.
    const QString& Error() const { return error_; }
    int Port() const { return port_; }
    QString User() const { return QStringLiteral("pavelor"); }
    const QString& Password() const { return password_; }
    // The server's root folder, where uploads land.
    QString RootPath(const QString& name) const { return root_.filePath(name); }
    // The names of the files in the server's root.
    QStringList Files() const;
    // The authority (PEM) that issued the certificate of a Good or WrongHost server.
    QString CaFile() const { return work_.filePath(QStringLiteral("ca.pem")); }
    // The server's events so far ("CONNECT", "LOGIN user", "STORED name", "RENAMED from to",
    // "DELETED name", "QUIT"), waiting up to 10 s for at least count of them.
    QStringList Events(int count);
    // The server's log of the commands it received so far, one a line: the verb, the argument
    // of AUTH, PBSZ, PROT, TYPE, STOR, RNFR, RNTO or DELE, and "@tls" or "@clear" for the
    // control channel it came on; "DATA @tls" or "DATA @clear" for each data connection.
    QStringList Commands() const;
    // True once the server process has ended (waiting up to 10 s for it).
    bool WaitForEnd();
    // What the server wrote to its error stream so far.
    QString ErrorOutput();

  private:
    QTemporaryDir root_;
    QTemporaryDir work_;  // the command log and the certificates, out of the root
    QString password_;
    QProcess process_;
    int port_ = 0;
    QString error_;
    QByteArray stderr_;
    QByteArray stdout_;
};

// A port on 127.0.0.1 on which nothing listens (it was free a moment ago).
int UnusedLocalPort();
