// The FTP client against a real local server (tests/support/ftp_server.py).
#include "platform/ftp/ftp_client.h"
#include "support/ftp_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A file of the given size whose bytes differ from place to place.
QString WriteLocalFile(const QTemporaryDir& dir, const QString& name, int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    uint32_t state = 12345;
    for (int i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        bytes[i] = char(state >> 24);
    }
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != size) return QString();
    return path;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

FtpLogon LogonFor(const FtpTestServer& server, const QString& caFile = QString()) {
    return FtpLogon{"127.0.0.1", server.Port(), server.User(), server.Password(), caFile};
}

// The commands of the server's log that start with the verb.
QStringList Verb(const QStringList& commands, const QString& verb) {
    QStringList found;
    for (const QString& c : commands)
        if (c.startsWith(verb + u' ')) found.append(c);
    return found;
}

qsizetype IndexOf(const QStringList& commands, const QString& verb) {
    for (qsizetype i = 0; i < commands.size(); ++i)
        if (commands[i].startsWith(verb + u' ')) return i;
    return -1;
}

// Waits (at most the bound) for a condition that is expected to come true.
template <typename Condition>
bool WaitFor(Condition condition, std::chrono::seconds bound = 20s) {
    const auto end = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

TEST(FtpUpload, StoresExactlyTheFileOnTheLoggedInConnection) {
    FtpTestServer server;
    ASSERT_EQ(server.Error(), "");
    QTemporaryDir dir;
    const QString local = WriteLocalFile(dir, "design.pv2", 300000);
    ASSERT_FALSE(local.isEmpty());

    FtpClient client;
    std::vector<FtpProgress> reports;
    client.SetProgressCallback([&](FtpProgress p) { reports.push_back(p); });
    ASSERT_TRUE(client.LogIn(LogonFor(server))) << client.LastError().toStdString();
    EXPECT_TRUE(client.LoggedIn());

    // The transfer runs on a worker; this thread only watches.
    FtpWorker worker([&] { return client.Upload(local, "141226_150709.pv2"); });
    ASSERT_TRUE(WaitFor([&] { return worker.Done(); }));
    ASSERT_TRUE(worker.Wait()) << client.LastError().toStdString();
    EXPECT_EQ(ReadAll(server.RootPath("141226_150709.pv2")), ReadAll(local));
    EXPECT_EQ(client.Progress().done, 300000);
    EXPECT_EQ(client.Progress().total, 300000);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().done, 300000);
    for (size_t i = 1; i < reports.size(); ++i) EXPECT_LE(reports[i - 1].done, reports[i].done);

    // A second file goes on the same session, and replaces nothing but its own name.
    const QString small = WriteLocalFile(dir, "small.pv2", 10);
    ASSERT_TRUE(client.Upload(small, "second.pv2")) << client.LastError().toStdString();
    EXPECT_EQ(ReadAll(server.RootPath("second.pv2")), ReadAll(small));
    client.LogOut();
    EXPECT_FALSE(client.LoggedIn());
    // One connection for the log-in and both files, ended by QUIT; each file arrives under
    // its temporary name and takes its own once whole.
    EXPECT_EQ(
        server.Events(7),
        QStringList({"CONNECT", "LOGIN pavelor", "STORED 141226_150709.pv2.part",
                     "RENAMED 141226_150709.pv2.part 141226_150709.pv2", "STORED second.pv2.part",
                     "RENAMED second.pv2.part second.pv2", "QUIT"}));
    EXPECT_EQ(server.Files(), QStringList({"141226_150709.pv2", "second.pv2"}));
    EXPECT_FALSE(client.Upload(small, "third.pv2")) << "logged out";
    EXPECT_FALSE(QFile::exists(server.RootPath("third.pv2")));

    // A server without TLS is spoken to in plain FTP (its refusal of AUTH TLS aside), in
    // active mode and binary.
    EXPECT_FALSE(client.Secure());
    const QStringList commands = server.Commands();
    EXPECT_EQ(commands.value(0), "AUTH TLS @clear") << commands.join('|').toStdString();
    EXPECT_EQ(Verb(commands, "PASS"), QStringList{"PASS @clear"});
    EXPECT_EQ(Verb(commands, "TYPE"), QStringList{"TYPE I @clear"});
    EXPECT_TRUE(Verb(commands, "PASV").isEmpty() && Verb(commands, "EPSV").isEmpty());
    EXPECT_EQ(Verb(commands, "PORT").size() + Verb(commands, "EPRT").size(), 2);
}

// While the server holds its reply to the whole file, the file stands only under its
// temporary name, where a peer that looks for orders does not take it.
TEST(FtpUpload, TheNameStandsOnlyOnceTheServerConfirmedTheWholeFile) {
    FtpTestServer server(FtpTestServer::Mode::Hold);
    ASSERT_EQ(server.Error(), "");
    QTemporaryDir dir;
    const QString local = WriteLocalFile(dir, "design.pv2", 200000);
    FtpClient client;
    ASSERT_TRUE(client.LogIn(LogonFor(server))) << client.LastError().toStdString();
    FtpWorker worker([&] { return client.Upload(local, "order.pv2"); });
    ASSERT_TRUE(WaitFor([&] { return client.Progress().done == 200000; }));
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(worker.Done());
    EXPECT_EQ(server.Files(), QStringList{"order.pv2.part"});
    EXPECT_FALSE(FtpClient::TemporaryName("order.pv2").endsWith(".pv2"));

    ASSERT_TRUE(server.Release());
    ASSERT_TRUE(WaitFor([&] { return worker.Done(); }));
    ASSERT_TRUE(worker.Wait()) << client.LastError().toStdString();
    EXPECT_EQ(ReadAll(server.RootPath("order.pv2")), ReadAll(local));
    EXPECT_EQ(server.Files(), QStringList({"RELEASE", "order.pv2"}));
}

// Names that would reach the server's command line as more than a file name of the folder.
TEST(FtpUpload, RefusesARemoteNameThatIsNotAPlainFileName) {
    FtpTestServer server;
    ASSERT_EQ(server.Error(), "");
    QTemporaryDir dir;
    const QString local = WriteLocalFile(dir, "design.pv2", 100);
    FtpClient client;
    ASSERT_TRUE(client.LogIn(LogonFor(server))) << client.LastError().toStdString();
    for (const QString name :
         {"", "..", "sub/order.pv2", "a\\b.pv2", "order.pv2\r\nDELE x", "x\ny"}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(client.Upload(local, name));
        EXPECT_TRUE(client.LastError().contains("plain file name"))
            << client.LastError().toStdString();
    }
    EXPECT_TRUE(Verb(server.Commands(), "STOR").isEmpty());
    EXPECT_TRUE(client.Upload(local, "a name with spaces.pv2")) << client.LastError().toStdString();
    EXPECT_EQ(server.Files(), QStringList{"a name with spaces.pv2"});
}

TEST(FtpUpload, LogInFailures) {
    FtpTestServer server;
    ASSERT_EQ(server.Error(), "");
    struct Case {
        const char* what;
        FtpLogon logon;
        FtpFailure failure;
    };
    const int unused = UnusedLocalPort();
    ASSERT_GT(unused, 0);
    // A server that was there and has stopped.
    auto stopped = std::make_unique<FtpTestServer>();
    ASSERT_EQ(stopped->Error(), "");
    const int stoppedPort = stopped->Port();
    stopped.reset();
    const QString none;  // no CA file
    const Case cases[] = {
        {"wrong password",
         {"127.0.0.1", server.Port(), server.User(), server.Password() + "x", none},
         FtpFailure::LogInRefused},
        {"unknown user",
         {"127.0.0.1", server.Port(), "nobody", server.Password(), none},
         FtpFailure::LogInRefused},
        {"empty host",
         {"", server.Port(), server.User(), server.Password(), none},
         FtpFailure::NoServer},
        {"no listener",
         {"127.0.0.1", unused, server.User(), server.Password(), none},
         FtpFailure::Connect},
        {"a stopped server",
         {"127.0.0.1", stoppedPort, server.User(), server.Password(), none},
         FtpFailure::Connect},
        {"a host that carries a user",
         {"x@127.0.0.1", server.Port(), server.User(), server.Password(), none},
         FtpFailure::NoServer},
        {"a host that carries a path",
         {"127.0.0.1/x", server.Port(), server.User(), server.Password(), none},
         FtpFailure::NoServer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FtpClient client;
        EXPECT_FALSE(client.LogIn(c.logon));
        EXPECT_FALSE(client.LoggedIn());
        EXPECT_EQ(int(client.Failure()), int(c.failure)) << client.LastError().toStdString();
        EXPECT_FALSE(client.SecurityFailed());
        const QString error = client.LastError();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(error.contains(server.Password())) << error.toStdString();
    }
}

// Whatever way the server fails, nothing stands under the order's name; where the server
// still answers, the temporary file is gone too. A server's refusal comes with its own words.
TEST(FtpUpload, ServerSideFailuresFailTheUploadAndLeaveNothingUnderItsName) {
    struct Case {
        const char* what;
        FtpTestServer::Mode mode;
        QStringList left;  // the files in the server's root after the failure
        // The causes the client may give. A server whose disk fills drops the data connection
        // and then says why: the client sees the refusal when it has sent every byte before the
        // drop, the connection breaking off when it was still sending; both are what happened.
        std::vector<FtpFailure> failures;
        // What the server said when it refused.
        QString refusal;
    };
    const QString diskFull = QStringLiteral("451 Error writing file: No space left on device.");
    const Case cases[] = {
        {"read-only account",
         FtpTestServer::Mode::ReadOnly,
         {},
         {FtpFailure::Refused},
         QStringLiteral("550 Not enough privileges.")},
        {"a full disk, said at once",
         FtpTestServer::Mode::Full,
         {},
         {FtpFailure::Refused},
         QStringLiteral("550 No space left on device.")},
        {"no space left",
         FtpTestServer::Mode::NoSpace,
         {},
         {FtpFailure::Refused, FtpFailure::BrokenOff},
         diskFull},
        {"renaming refused, then no space left under the order's name",
         FtpTestServer::Mode::NoRenameThenFull,
         {},
         {FtpFailure::Refused, FtpFailure::BrokenOff},
         diskFull},
        {"server gone", FtpTestServer::Mode::Exit, {"order.pv2.part"}, {FtpFailure::BrokenOff}, {}},
    };
    QTemporaryDir dir;
    const QString local = WriteLocalFile(dir, "design.pv2", 4 << 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FtpTestServer server(c.mode);
        ASSERT_EQ(server.Error(), "");
        FtpClient client;
        ASSERT_TRUE(client.LogIn(LogonFor(server))) << client.LastError().toStdString();
        FtpWorker worker([&] { return client.Upload(local, "order.pv2"); });
        ASSERT_TRUE(WaitFor([&] { return worker.Done(); }));
        EXPECT_FALSE(worker.Wait());
        const QString error = client.LastError();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(error.contains(server.Password())) << error.toStdString();
        EXPECT_FALSE(client.SecurityFailed());
        EXPECT_NE(std::find(c.failures.begin(), c.failures.end(), client.Failure()),
                  c.failures.end())
            << int(client.Failure()) << " " << error.toStdString();
        EXPECT_EQ(client.ServerRefusal(),
                  client.Failure() == FtpFailure::Refused ? c.refusal : QString());
        if (c.mode == FtpTestServer::Mode::Exit) {
            EXPECT_TRUE(server.WaitForEnd());
        }
        client.LogOut();
        EXPECT_FALSE(QFile::exists(server.RootPath("order.pv2")));
        EXPECT_EQ(server.Files(), c.left) << server.Commands().join('|').toStdString();
        // The client names what the server keeps, and nothing else.
        QStringList named;
        for (const FtpLeftFile& file : client.LeftOnServer()) {
            EXPECT_FALSE(file.whole);
            named.append(file.name);
        }
        EXPECT_EQ(named, c.left);
    }
}

// A drop box: the account may store (and delete) but not rename. The file stored under its
// temporary name cannot take the order's name, so it goes, and the file is stored again under
// the order's name itself.
TEST(FtpUpload, AnAccountThatMayNotRenameGetsTheFileUnderItsOwnName) {
    FtpTestServer server(FtpTestServer::Mode::NoRename);
    ASSERT_EQ(server.Error(), "");
    QTemporaryDir dir;
    const QString local = WriteLocalFile(dir, "design.pv2", 300000);
    FtpClient client;
    ASSERT_TRUE(client.LogIn(LogonFor(server))) << client.LastError().toStdString();
    FtpWorker worker([&] { return client.Upload(local, "order.pv2"); });
    ASSERT_TRUE(WaitFor([&] { return worker.Done(); }));
    ASSERT_TRUE(worker.Wait()) << client.LastError().toStdString();
    EXPECT_EQ(int(client.Failure()), int(FtpFailure::None));
    EXPECT_EQ(client.Progress().done, 300000);
    client.LogOut();
    EXPECT_EQ(ReadAll(server.RootPath("order.pv2")), ReadAll(local));
    EXPECT_EQ(server.Files(), QStringList{"order.pv2"});
    EXPECT_EQ(server.Events(6),
              QStringList({"CONNECT", "LOGIN pavelor", "STORED order.pv2.part",
                           "DELETED order.pv2.part", "STORED order.pv2", "QUIT"}));
    const QStringList commands = server.Commands();
    EXPECT_EQ(Verb(commands, "STOR"),
              QStringList({"STOR order.pv2.part @clear", "STOR order.pv2 @clear"}));
    EXPECT_EQ(Verb(commands, "RNFR").size(), 1);
}

// A drop box that may neither rename nor delete keeps the temporary copy of the first file:
// the client says so, and stores every later file under its own name alone.
TEST(FtpUpload, AStoreOnlyAccountKeepsOneTemporaryCopyAndNoMore) {
    FtpTestServer server(FtpTestServer::Mode::StoreOnly);
    ASSERT_EQ(server.Error(), "");
    QTemporaryDir dir;
    const QString local = WriteLocalFile(dir, "design.pv2", 300000);
    const QString small = WriteLocalFile(dir, "small.pv2", 10);
    FtpClient client;
    ASSERT_TRUE(client.LogIn(LogonFor(server))) << client.LastError().toStdString();
    EXPECT_FALSE(client.StoreOnly());
    ASSERT_TRUE(client.Upload(local, "order.pv2")) << client.LastError().toStdString();
    EXPECT_TRUE(client.StoreOnly());
    ASSERT_EQ(client.LeftOnServer().size(), 1u);
    EXPECT_EQ(client.LeftOnServer()[0].name, "order.pv2.part");
    EXPECT_TRUE(client.LeftOnServer()[0].whole);
    EXPECT_EQ(ReadAll(server.RootPath("order.pv2")), ReadAll(local));

    ASSERT_TRUE(client.Upload(small, "second.pv2")) << client.LastError().toStdString();
    EXPECT_TRUE(client.LeftOnServer().empty());
    client.LogOut();
    // A client told the account is store-only stores at once under the file's name.
    FtpClient next;
    next.SetStoreOnly(true);
    ASSERT_TRUE(next.LogIn(LogonFor(server))) << next.LastError().toStdString();
    ASSERT_TRUE(next.Upload(small, "third.pv2")) << next.LastError().toStdString();
    EXPECT_TRUE(next.LeftOnServer().empty());
    next.LogOut();

    EXPECT_EQ(ReadAll(server.RootPath("second.pv2")), ReadAll(small));
    EXPECT_EQ(ReadAll(server.RootPath("third.pv2")), ReadAll(small));
    EXPECT_EQ(server.Files(),
              QStringList({"order.pv2", "order.pv2.part", "second.pv2", "third.pv2"}));
    EXPECT_EQ(Verb(server.Commands(), "STOR"),
              QStringList({"STOR order.pv2.part @clear", "STOR order.pv2 @clear",
                           "STOR second.pv2 @clear", "STOR third.pv2 @clear"}));
}

// A TLS data connection that breaks off once the log-in verified the server is a transfer
// that broke off, whatever step of TLS libcurl was in: never a certificate that did not verify.
TEST(FtpUpload, ASecureTransferThatBreaksOffIsNotACertificateFailure) {
    QTemporaryDir dir;
    const QString local = WriteLocalFile(dir, "design.pv2", 4 << 20);
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        FtpTestServer server(FtpTestServer::Mode::Exit, FtpTestServer::Tls::Good);
        ASSERT_EQ(server.Error(), "");
        FtpClient client;
        ASSERT_TRUE(client.LogIn(LogonFor(server, server.CaFile())))
            << client.LastError().toStdString();
        ASSERT_TRUE(client.Secure());
        FtpWorker worker([&] { return client.Upload(local, "order.pv2"); });
        ASSERT_TRUE(WaitFor([&] { return worker.Done(); }));
        EXPECT_FALSE(worker.Wait());
        EXPECT_FALSE(client.SecurityFailed()) << client.LastError().toStdString();
        EXPECT_EQ(int(client.Failure()), int(FtpFailure::BrokenOff))
            << client.LastError().toStdString();
        client.LogOut();
        EXPECT_FALSE(QFile::exists(server.RootPath("order.pv2")));
    }
}

TEST(FtpUpload, CancelEndsAStalledTransfer) {
    FtpTestServer server(FtpTestServer::Mode::Stall);
    ASSERT_EQ(server.Error(), "");
    QTemporaryDir dir;
    const int size = 32 << 20;
    const QString local = WriteLocalFile(dir, "design.pv2", size);
    FtpClient client;
    ASSERT_TRUE(client.LogIn(LogonFor(server))) << client.LastError().toStdString();
    FtpWorker worker([&] { return client.Upload(local, "order.pv2"); });
    // The server has stopped reading once more than it takes has been sent.
    ASSERT_TRUE(WaitFor([&] { return client.Progress().done > 64 * 1024; }));
    EXPECT_FALSE(worker.Done());
    client.Cancel();
    ASSERT_TRUE(WaitFor([&] { return worker.Done(); })) << "the cancel did not end the transfer";
    EXPECT_FALSE(worker.Wait());
    EXPECT_TRUE(client.Cancelled());
    EXPECT_LT(client.Progress().done, size);
    EXPECT_TRUE(client.LastError().contains("cancelled")) << client.LastError().toStdString();
    client.LogOut();
    EXPECT_FALSE(QFile::exists(server.RootPath("order.pv2")));
}

TEST(FtpUpload, StalledTransferEndsAfterTheNoProgressTime) {
    FtpTestServer server(FtpTestServer::Mode::Stall);
    ASSERT_EQ(server.Error(), "");
    QTemporaryDir dir;
    const QString local = WriteLocalFile(dir, "design.pv2", 32 << 20);
    FtpTimeouts timeouts;
    timeouts.noProgress = 2;
    FtpClient client(timeouts);
    ASSERT_TRUE(client.LogIn(LogonFor(server))) << client.LastError().toStdString();
    FtpWorker worker([&] { return client.Upload(local, "order.pv2"); });
    ASSERT_TRUE(WaitFor([&] { return worker.Done(); }, 40s));
    EXPECT_FALSE(worker.Wait());
    EXPECT_FALSE(client.Cancelled());
    EXPECT_FALSE(QFile::exists(server.RootPath("order.pv2")));
}

TEST(FtpUpload, CancelBeforeTheUploadSendsNothing) {
    FtpTestServer server;
    ASSERT_EQ(server.Error(), "");
    QTemporaryDir dir;
    const QString local = WriteLocalFile(dir, "design.pv2", 1000);
    FtpClient client;
    ASSERT_TRUE(client.LogIn(LogonFor(server)));
    client.Cancel();
    EXPECT_FALSE(client.Upload(local, "order.pv2"));
    EXPECT_FALSE(QFile::exists(server.RootPath("order.pv2")));
    // A new log-in starts afresh.
    ASSERT_TRUE(client.LogIn(LogonFor(server)));
    EXPECT_TRUE(client.Upload(local, "order.pv2")) << client.LastError().toStdString();
    EXPECT_EQ(ReadAll(server.RootPath("order.pv2")), ReadAll(local));
}

// A cancel that comes while the server holds its reply leaves a server that answers nothing:
// log-out then closes the connection without QUIT (QUIT would wait for a reply that never
// comes). The server sees no QUIT from that session, and still serves the next one.
TEST(FtpUpload, LogOutAfterACancelClosesWithoutQuit) {
    FtpTestServer server(FtpTestServer::Mode::Hold);
    ASSERT_EQ(server.Error(), "");
    QTemporaryDir dir;
    const QString local = WriteLocalFile(dir, "design.pv2", 5000);
    FtpClient client;
    ASSERT_TRUE(client.LogIn(LogonFor(server))) << client.LastError().toStdString();
    FtpWorker worker([&] { return client.Upload(local, "order.pv2"); });
    // Every byte is out; the client now waits for the reply the server holds back.
    ASSERT_TRUE(WaitFor([&] { return client.Progress().done == 5000; }));
    client.Cancel();
    ASSERT_TRUE(WaitFor([&] { return worker.Done(); })) << "the cancel did not end the wait";
    EXPECT_FALSE(worker.Wait());
    client.LogOut();
    EXPECT_FALSE(client.LoggedIn());

    ASSERT_TRUE(server.Release());
    FtpClient next;
    ASSERT_TRUE(next.LogIn(LogonFor(server))) << next.LastError().toStdString();
    next.LogOut();
    QStringList events = server.Events(5);
    events.removeIf([](const QString& e) { return e.startsWith(QStringLiteral("STORED")); });
    EXPECT_EQ(events.join('|').toStdString(), "CONNECT|LOGIN pavelor|CONNECT|LOGIN pavelor|QUIT");
    // The file the server got whole was never renamed: no order stands under its name.
    EXPECT_FALSE(QFile::exists(server.RootPath("order.pv2")));
}

// A server that offers TLS gets the password, and the file, only inside TLS: AUTH TLS is the
// first command, everything after it comes on the protected channel, and the data
// connection is protected (PROT P) too.
TEST(FtpUpload, ASecureServerGetsThePasswordAndTheFileOnlyInsideTls) {
    FtpTestServer server(FtpTestServer::Mode::Normal, FtpTestServer::Tls::Good);
    ASSERT_EQ(server.Error(), "");
    QTemporaryDir dir;
    const QString local = WriteLocalFile(dir, "design.pv2", 300000);
    FtpClient client;
    ASSERT_TRUE(client.LogIn(LogonFor(server, server.CaFile())))
        << client.LastError().toStdString();
    EXPECT_TRUE(client.Secure());
    ASSERT_TRUE(client.Upload(local, "141226_150709.pv2")) << client.LastError().toStdString();
    client.LogOut();
    EXPECT_EQ(ReadAll(server.RootPath("141226_150709.pv2")), ReadAll(local));
    EXPECT_EQ(server.Files(), QStringList{"141226_150709.pv2"});

    const QStringList commands = server.Commands();
    const std::string log = commands.join('|').toStdString();
    ASSERT_EQ(commands.value(0), "AUTH TLS @clear") << log;
    for (qsizetype i = 1; i < commands.size(); ++i)
        EXPECT_TRUE(commands[i].endsWith("@tls")) << log;
    EXPECT_EQ(Verb(commands, "USER"), QStringList{"USER @tls"}) << log;
    EXPECT_EQ(Verb(commands, "PASS"), QStringList{"PASS @tls"}) << log;
    EXPECT_EQ(Verb(commands, "DATA"), QStringList{"DATA @tls"}) << log;
    EXPECT_EQ(Verb(commands, "TYPE"), QStringList{"TYPE I @tls"}) << log;
    const qsizetype prot = commands.indexOf("PROT P @tls");
    EXPECT_GT(prot, IndexOf(commands, "PASS")) << log;
    EXPECT_LT(prot, IndexOf(commands, "STOR")) << log;
    EXPECT_EQ(server.Events(5).filter("RENAMED"),
              QStringList{"RENAMED 141226_150709.pv2.part 141226_150709.pv2"});
}

// A certificate that does not verify ends the log-in right after the handshake: no user
// name, no password, no plain-text retry.
TEST(FtpUpload, ACertificateThatDoesNotVerifyIsRefusedBeforeTheUserName) {
    struct Case {
        const char* what;
        FtpTestServer::Tls tls;
        bool accountCa;   // the account names the server's CA file
        QString otherCa;  // else: this CA file (empty: the system's certificates)
    };
    const Case cases[] = {
        {"another authority", FtpTestServer::Tls::Untrusted, true, {}},
        {"another host name", FtpTestServer::Tls::WrongHost, true, {}},
        {"an authority the system does not know", FtpTestServer::Tls::Good, false, {}},
        {"a CA file that is missing", FtpTestServer::Tls::Good, false, "/nonexistent/ca.pem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FtpTestServer server(FtpTestServer::Mode::Normal, c.tls);
        ASSERT_EQ(server.Error(), "");
        FtpClient client;
        EXPECT_FALSE(client.LogIn(LogonFor(server, c.accountCa ? server.CaFile() : c.otherCa)));
        EXPECT_FALSE(client.LoggedIn());
        EXPECT_TRUE(client.SecurityFailed()) << client.LastError().toStdString();
        EXPECT_EQ(int(client.Failure()), int(FtpFailure::Certificate))
            << client.LastError().toStdString();
        EXPECT_FALSE(client.LastError().contains(server.Password()));
        client.LogOut();
        const QStringList commands = server.Commands();
        EXPECT_EQ(commands, QStringList{"AUTH TLS @clear"}) << commands.join('|').toStdString();
        EXPECT_TRUE(server.Events(1).filter("LOGIN").isEmpty());
    }
}

}  // namespace
