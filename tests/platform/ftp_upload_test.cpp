// The FTP client against a real local server (tests/support/ftp_server.py).
#include "platform/ftp/ftp_client.h"
#include "support/ftp_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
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

FtpLogon LogonFor(const FtpTestServer& server) {
    return FtpLogon{"127.0.0.1", server.Port(), server.User(), server.Password()};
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
    // One connection for the log-in and both files, ended by QUIT.
    EXPECT_EQ(server.Events(5), QStringList({"CONNECT", "LOGIN pavelor", "STORED 141226_150709.pv2",
                                              "STORED second.pv2", "QUIT"}));
    EXPECT_FALSE(client.Upload(small, "third.pv2")) << "logged out";
    EXPECT_FALSE(QFile::exists(server.RootPath("third.pv2")));
}

TEST(FtpUpload, LogInFailures) {
    FtpTestServer server;
    ASSERT_EQ(server.Error(), "");
    struct Case {
        const char* what;
        FtpLogon logon;
    };
    const int unused = UnusedLocalPort();
    ASSERT_GT(unused, 0);
    const Case cases[] = {
        {"wrong password", {"127.0.0.1", server.Port(), server.User(), server.Password() + "x"}},
        {"unknown user", {"127.0.0.1", server.Port(), "nobody", server.Password()}},
        {"empty host", {"", server.Port(), server.User(), server.Password()}},
        {"no listener", {"127.0.0.1", unused, server.User(), server.Password()}},
        {"a host that carries a user", {"x@127.0.0.1", server.Port(), server.User(), server.Password()}},
        {"a host that carries a path", {"127.0.0.1/x", server.Port(), server.User(), server.Password()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FtpClient client;
        EXPECT_FALSE(client.LogIn(c.logon));
        EXPECT_FALSE(client.LoggedIn());
        const QString error = client.LastError();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(error.contains(server.Password())) << error.toStdString();
    }
}

TEST(FtpUpload, ServerSideFailuresFailTheUpload) {
    struct Case {
        const char* what;
        FtpTestServer::Mode mode;
    };
    const Case cases[] = {
        {"read-only account", FtpTestServer::Mode::ReadOnly},
        {"no space left", FtpTestServer::Mode::NoSpace},
        {"server gone", FtpTestServer::Mode::Exit},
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
        EXPECT_NE(ReadAll(server.RootPath("order.pv2")), ReadAll(local));
        if (c.mode == FtpTestServer::Mode::Exit) {
            EXPECT_TRUE(server.WaitForEnd());
        }
        client.LogOut();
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

    QFile release(server.RootPath(FtpTestServer::kReleaseFile));
    ASSERT_TRUE(release.open(QIODevice::WriteOnly));
    release.close();
    FtpClient next;
    ASSERT_TRUE(next.LogIn(LogonFor(server))) << next.LastError().toStdString();
    next.LogOut();
    QStringList events = server.Events(5);
    events.removeIf([](const QString& e) { return e.startsWith(QStringLiteral("STORED")); });
    EXPECT_EQ(events.join('|').toStdString(), "CONNECT|LOGIN pavelor|CONNECT|LOGIN pavelor|QUIT");
}

}  // namespace
