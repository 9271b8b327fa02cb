/*
 * Starts tests/support/ftp_server.py under /usr/bin/python3 as a child process and gives tests its
 * port, login and results. The constructor passes mode, TLS kind, folders and a 60 s lifetime on
 * the command line, and the password in the environment. It then waits for the first output line,
 * "PORT n". Output after that line is kept in stdout_, which Events later parses. Any failure
 * leaves only error_ set, with port_ at 0, and the other getters then read empty or unstarted
 * state.
 */
#include "support/ftp_fixture.h"
#include "support/test_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRandomGenerator>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Maps each mode to the word the server script's --mode option takes; a value outside the enum
// falls back to "normal".
const char* ModeName(FtpTestServer::Mode mode) {
    switch (mode) {
        case FtpTestServer::Mode::Normal:
            return "normal";
        case FtpTestServer::Mode::ReadOnly:
            return "read-only";
        case FtpTestServer::Mode::NoRename:
            return "no-rename";
        case FtpTestServer::Mode::StoreOnly:
            return "store-only";
        case FtpTestServer::Mode::NoRenameThenFull:
            return "no-rename-full";
        case FtpTestServer::Mode::NoSpace:
            return "no-space";
        case FtpTestServer::Mode::Full:
            return "full";
        case FtpTestServer::Mode::Exit:
            return "exit";
        case FtpTestServer::Mode::Stall:
            return "stall";
        case FtpTestServer::Mode::Hold:
            return "hold";
    }
    return "normal";
}

// Maps each TLS kind to the server script's --tls word; a value outside the enum falls back to
// "off".
const char* TlsName(FtpTestServer::Tls tls) {
    switch (tls) {
        case FtpTestServer::Tls::Off:
            return "off";
        case FtpTestServer::Tls::Good:
            return "good";
        case FtpTestServer::Tls::Untrusted:
            return "untrusted";
        case FtpTestServer::Tls::WrongHost:
            return "wrong-host";
    }
    return "off";
}

// Twenty characters, each picked at random from the 49 of the literal; bounded(49) gives indexes 0
// to 48.
QString RandomPassword() {
    QString password;
    for (int i = 0; i < 20; ++i)
        password += QChar(u"abcdefghijkmnpqrstuvwxyzACDEFGHJKLMNPQRTUVWXY3479"[QRandomGenerator::system()->bounded(49)]);
    return password;
}

}  // namespace

FtpTestServer::FtpTestServer(Mode mode, Tls tls) : password_(RandomPassword()) {
    const QString python = QStringLiteral("/usr/bin/python3");
    const QString script = TestSupportFolder() + "/ftp_server.py";
    if (!QFileInfo(python).isExecutable()) {
        error_ = "Debian's /usr/bin/python3 is missing (the FTP tests need it with python3-pyftpdlib)";
        return;
    }
    if (!root_.isValid() || !work_.isValid()) {
        error_ = "no temporary folder for the server's root";
        return;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PAVELOR_FTP_PASSWORD"), password_);
    process_.setProcessEnvironment(env);
    process_.start(
        python, {script, "--root", root_.path(), "--work", work_.path(), "--user", User(), "--mode",
                 ModeName(mode), "--tls", TlsName(tls), "--lifetime", "60"});
    if (!process_.waitForStarted(10000)) {
        error_ = "cannot start " + python + ": " + process_.errorString();
        return;
    }
    QByteArray out;
    // Output can arrive in pieces, so reads accumulate until a newline ends the first line; each
    // wait is capped at 20 s.
    while (!out.contains('\n')) {
        if (!process_.waitForReadyRead(20000)) {
            error_ =
                "the FTP test server did not start (python3-pyftpdlib, python3-openssl "
                "installed?): " +
                ErrorOutput();
            return;
        }
        out += process_.readAllStandardOutput();
    }
    // For "PORT 2121\nCONNECT\n", line is "PORT 2121" and stdout_ keeps "CONNECT\n" for Events.
    const QByteArray line = out.left(out.indexOf('\n')).trimmed();
    stdout_ = out.mid(out.indexOf('\n') + 1);
    // A non-number after "PORT " reads as 0, which fails the <= 0 check.
    if (!line.startsWith("PORT ") || (port_ = line.mid(5).toInt()) <= 0)
        error_ = "unexpected output of the FTP test server: " + QString::fromUtf8(line);
}

FtpTestServer::~FtpTestServer() {
    // The child is killed and reaped before QProcess is destroyed with it.
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(10000);
    }
}

QStringList FtpTestServer::Events(int count) {
    // At most 100 waits of 100 ms, about 10 s; fewer than count lines may come back.
    for (int waited = 0; stdout_.count('\n') < count && waited < 100; ++waited) {
        process_.waitForReadyRead(100);
        stdout_ += process_.readAllStandardOutput();
    }
    // Also picks up output that arrived after the loop's last read.
    stdout_ += process_.readAllStandardOutput();
    // stdout_ only grows, so every call returns all events since the start, not just new ones.
    QStringList events = QString::fromUtf8(stdout_).split(u'\n', Qt::SkipEmptyParts);
    for (QString& e : events) e = e.trimmed();
    return events;
}

bool FtpTestServer::Release() {
    // Opening for writing creates the empty file; the result says whether it was made.
    QFile release(RootPath(QString::fromLatin1(kReleaseFile)));
    return release.open(QIODevice::WriteOnly);
}

QStringList FtpTestServer::Files() const {
    // Hidden files are listed too, sorted by name; after Release this includes RELEASE.
    return QDir(root_.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QStringList FtpTestServer::Commands() const {
    QFile log(work_.filePath(QStringLiteral("commands.log")));
    // Before the server has logged any command, the result is empty.
    if (!log.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

bool FtpTestServer::WaitForEnd() {
    // An ended process returns true at once without waiting.
    return process_.state() == QProcess::NotRunning || process_.waitForFinished(10000);
}

QString FtpTestServer::ErrorOutput() {
    // Appends to stderr_, so each call returns everything written so far.
    stderr_ += process_.readAllStandardError();
    return QString::fromUtf8(stderr_);
}

int UnusedLocalPort() {
    // Binding port 0 on loopback makes the kernel choose a free port, which getsockname reports;
    // closing the socket frees it again. Any failure returns 0.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}
