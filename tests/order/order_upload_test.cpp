#include "order_test_support.h"

#include "document/dialogs/message_box.h"
#include "document/recording_window.h"
#include "order/commander.h"
#include "order/order_account.h"
#include "order/order_progress.h"
#include "platform/archive.h"
#include "support/ftp_fixture.h"
#include "support/order_form_edits.h"
#include "support/scripted_save_dialog.h"
#include "support/test_folders.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProgressDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

const QDateTime kSendTime(QDate(2026, 12, 14), QTime(15, 7, 9));

// Waits for the call without a window; the test may act while the file is being sent.
class ScriptedProgress final : public OrderProgress {
  public:
    explicit ScriptedProgress(std::function<void(FtpClient&)> whileSending)
        : whileSending_(std::move(whileSending)) {}
    void Wait(FtpClient& client, const FtpWorker& worker, const QString& fileName) override {
        if (!fileName.isEmpty() && whileSending_) whileSending_(client);
        while (!worker.Done()) std::this_thread::sleep_for(2ms);
    }

  private:
    std::function<void(FtpClient&)> whileSending_;
};

// Everything written to the standard error stream while it lives.
class StderrCapture {
  public:
    StderrCapture() {
        file_ = std::tmpfile();
        std::fflush(stderr);
        saved_ = dup(2);
        dup2(fileno(file_), 2);
    }
    ~StderrCapture() { Stop(); }
    QByteArray Stop() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, 2);
            close(saved_);
            saved_ = -1;
            std::rewind(file_);
            char buffer[4096];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) text_.append(buffer, qsizetype(n));
            std::fclose(file_);
        }
        return text_;
    }

  private:
    std::FILE* file_ = nullptr;
    int saved_ = -1;
    QByteArray text_;
};

const CustomerInfo kTyped{QStringLiteral("Durand & Fils"), QStringLiteral("Léa"),
                          QStringLiteral("3 rue <Haute>"), QStringLiteral("75001"),
                          QStringLiteral("Paris"), QStringLiteral("France"),
                          QStringLiteral("+33 1 23"), QStringLiteral("lea@example.org")};

class OrderUploadTest : public OrderTest {
  protected:
    void SetUp() override {
        OrderTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        SetOrderAccountStore(&account);
        SetOrderClock([] { return kSendTime; });
        // 200 x 100 tiles: a document file well past the 64 KB after which servers fail.
        MakeDocument(200, 100, &window);
        doc->documentName = doc->path = dir.filePath(QStringLiteral("order.pv2"));
    }
    void TearDown() override {
        ForgetStoreOnlyAccounts();
        SetOrderProgressFactory(nullptr);
        SetOrderClock(nullptr);
        SetOrderAccountStore(nullptr);
        OrderTest::TearDown();
    }
    void UseServer(const FtpTestServer& server, const QString& caFile = QString()) {
        SetAccount("127.0.0.1", server.Port(), server.User(), server.Password(), caFile);
    }
    void SetAccount(const QString& host, int port, const QString& user, const QString& password,
                    const QString& caFile = QString()) {
        account.SetString(kOrderAccountSection, QStringLiteral("host"), host);
        account.SetInt(kOrderAccountSection, QStringLiteral("port"), port);
        account.SetString(kOrderAccountSection, QStringLiteral("user"), user);
        account.SetString(kOrderAccountSection, QStringLiteral("password"), password);
        account.SetString(kOrderAccountSection, QStringLiteral("cafile"), caFile);
    }
    void Headless(std::function<void(FtpClient&)> whileSending = nullptr) {
        SetOrderProgressFactory([whileSending](QWidget*) {
            return std::make_unique<ScriptedProgress>(whileSending);
        });
    }
    // Runs the order command: the form gets the typed details and Send is pressed once; the
    // document file as it was right after the send is kept. Every message is recorded.
    void Order(const CustomerInfo& typed = kTyped) {
        ScopedDialogShowHook hook([&](CDialog& dialog) {
            if (auto* box = dynamic_cast<CDlgMessageBox*>(&dialog)) {
                messages.append(box->message);
                box->EndDialog(IDOK);
            } else if (auto* form = dynamic_cast<CCommander*>(&dialog)) {
                for (const auto& [id, field] : kOrderFormEdits) {
                    prefilled.*field = form->GetDlgItemText(id);
                    form->SetDlgItemText(id, typed.*field);
                }
                if (onForm) onForm(*form);
                form->ClickButton(IDOK);
                afterSend = ReadAll(doc->documentName);
                form->ClickButton(IDCANCEL);
            }
        });
        doc->OnOrder();
    }
    // The uploaded or local document file, read into a fresh document.
    std::unique_ptr<CPavelorDoc> Load(const QByteArray& bytes) {
        auto loaded = std::make_unique<CPavelorDoc>();
        MemorySource source(bytes);
        CArchive archive(source);
        loaded->Serialize(archive);
        return loaded;
    }
    QString Uploaded(const FtpTestServer& server) const {
        return server.RootPath(QStringLiteral("141226_150709.pv2"));
    }
    void ExpectNoSuccess() {
        EXPECT_FALSE(messages.contains(LoadText(kTextOrderSent))) << messages.join('|').toStdString();
    }

    QTemporaryDir dir;
    MemoryProfile account;
    RecordingWindow window;
    QStringList messages;
    CustomerInfo prefilled;
    QByteArray afterSend;
    std::function<void(CCommander&)> onForm;
};

TEST(OrderRemoteName, IsTheLocalDateAndTime) {
    EXPECT_EQ(OrderRemoteName(kSendTime), "141226_150709.pv2");
    EXPECT_EQ(OrderRemoteName(QDateTime(QDate(2031, 1, 2), QTime(3, 4, 5))), "020131_030405.pv2");
}

TEST_F(OrderUploadTest, SendUploadsTheSavedDocumentWithTheDetailsAndTheMarker) {
    FtpTestServer server;
    ASSERT_EQ(server.Error(), "");
    UseServer(server);
    Headless();
    onForm = [&](CCommander& form) {
        form.Window()->grab().save(TestBinFolder() + "/../order_form.png");
    };
    Order();

    EXPECT_EQ(messages, QStringList{LoadText(kTextOrderSent)});
    EXPECT_EQ(window.messages, QStringList());
    const QByteArray uploaded = ReadAll(Uploaded(server));
    ASSERT_EQ(uploaded, afterSend);
    std::unique_ptr<CPavelorDoc> sent = Load(uploaded);
    EXPECT_EQ(sent->orderMarker, kOrderMarker);
    EXPECT_EQ(sent->customer, kTyped);
    EXPECT_EQ(sent->columns, 200);
    // Once the form is closed the local file carries the details without the marker.
    std::unique_ptr<CPavelorDoc> local = Load(ReadAll(doc->documentName));
    EXPECT_EQ(local->orderMarker, 0);
    EXPECT_EQ(local->customer, kTyped);
    EXPECT_EQ(doc->customer, kTyped);
    CustomerInfo stored;
    FillCustomerFromProfile(stored);
    EXPECT_EQ(stored, kTyped);
    const QStringList events = server.Events(5);
    EXPECT_TRUE(events.contains(QStringLiteral("RENAMED 141226_150709.pv2.part 141226_150709.pv2")))
        << events.join('|').toStdString();
    EXPECT_TRUE(events.contains(QStringLiteral("QUIT"))) << events.join('|').toStdString();
}

TEST_F(OrderUploadTest, TheFormStartsFromTheDocumentAndFillsOnlyEmptyDetailsFromTheProfile) {
    CustomerInfo inProfile = kTyped;
    inProfile.name = QStringLiteral("Profile name");
    WriteCustomerProfile(inProfile);
    doc->customer = CustomerInfo();
    doc->customer.name = QStringLiteral("Document name");
    doc->customer.postCode = QStringLiteral("13000");
    SetAccount(QString(), 21, QString(), QString());
    Order();
    CustomerInfo expected = inProfile;
    expected.name = QStringLiteral("Document name");
    expected.postCode = QStringLiteral("13000");
    EXPECT_EQ(prefilled, expected);
}

// The details lie directly in the application's own key, beside its recent-file subkey: a
// profile holding them there starts the form, Send writes them there. Details an earlier
// version kept in the design settings' section still start it where the application's key
// holds nothing of its own, even an empty value.
TEST_F(OrderUploadTest, TheDetailsLieInTheApplicationsOwnKey) {
    const QString application = QStringLiteral("Narvek\\Pavelor\\Pavelor");
    const QString earlier = QStringLiteral("Narvek\\Pavelor");
    const char* keys[8] = {"nom",   "prenom", "adresse",   "codepostal",
                           "ville", "pays",   "telephone", "email"};
    auto store = [&](const QString& section, const CustomerInfo& details) {
        for (size_t i = 0; i < std::size(kOrderFormEdits); ++i)
            profile.SetString(section, QLatin1String(keys[i]), details.*kOrderFormEdits[i].second);
    };
    CustomerInfo old = kTyped;
    old.name = QStringLiteral("Old name");
    old.telephone = QStringLiteral("00 00");
    CustomerInfo own = kTyped;
    own.telephone = QString();

    struct Case {
        const char* what;
        bool inApplication;
        bool inEarlier;
        CustomerInfo expected;
    };
    const Case cases[] = {
        {"application's key", true, false, own},
        {"earlier section", false, true, old},
        {"both: the application's, its empty value too", true, true, own},
    };
    SetAccount(QString(), 21, QString(), QString());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        profile = MemoryProfile();
        profile.SetString(QStringLiteral("Narvek"), QStringLiteral("ThreadLocal"),
                          QStringLiteral("409"));
        if (c.inApplication) store(application, own);
        if (c.inEarlier) store(earlier, old);
        doc->customer = CustomerInfo();
        CustomerInfo typed = kTyped;
        typed.city = QStringLiteral("Lyon");
        Order(typed);
        EXPECT_EQ(prefilled, c.expected);
        for (size_t i = 0; i < std::size(kOrderFormEdits); ++i)
            EXPECT_EQ(profile.GetString(application, QLatin1String(keys[i]), QStringLiteral("?")),
                      typed.*kOrderFormEdits[i].second)
                << keys[i];
    }
}

// A server that cannot be reached and one that refuses the account are told apart; either
// way the details were stored and the marked document saved before the log-in.
TEST_F(OrderUploadTest, AFailedLogInSaysWhetherTheServerOrTheAccountFailed) {
    FtpTestServer server;
    ASSERT_EQ(server.Error(), "");
    const int unused = UnusedLocalPort();
    ASSERT_GT(unused, 0);
    auto stopped = std::make_unique<FtpTestServer>();
    ASSERT_EQ(stopped->Error(), "");
    const int stoppedPort = stopped->Port();
    stopped.reset();
    struct Case {
        const char* what;
        QString host;
        int port;
        QString user;
        QString password;
        int message;
    };
    const Case cases[] = {
        {"wrong password", "127.0.0.1", server.Port(), server.User(), server.Password() + "x",
         kTextOrderLogInRefused},
        {"unknown user", "127.0.0.1", server.Port(), "nobody", server.Password(),
         kTextOrderLogInRefused},
        {"empty host", "", server.Port(), server.User(), server.Password(),
         kTextOrderNoConnection},
        {"no listener", "127.0.0.1", unused, server.User(), server.Password(),
         kTextOrderNoConnection},
        {"a stopped server", "127.0.0.1", stoppedPort, server.User(), server.Password(),
         kTextOrderNoConnection},
    };
    Headless();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        SetAccount(c.host, c.port, c.user, c.password);
        Order();
        EXPECT_EQ(messages, QStringList{LoadText(c.message)});
        EXPECT_EQ(Load(afterSend)->orderMarker, kOrderMarker);
        EXPECT_EQ(Load(afterSend)->customer, kTyped);
    }
    EXPECT_NE(LoadText(kTextOrderLogInRefused), LoadText(kTextOrderNoConnection));
    EXPECT_TRUE(LoadText(kTextOrderLogInRefused).contains(QStringLiteral("PavelorOrder.ini")));
    EXPECT_FALSE(QFile::exists(Uploaded(server)));
}

// Whatever way the transfer fails, no file stands on the server under the order's name; a
// server that refused the file, in its own words, and a connection that broke off are told
// apart, and the user hears of a part of the file that the server may keep.
TEST_F(OrderUploadTest, AFailedTransferSaysWhetherTheServerRefusedOrTheConnectionBrokeOff) {
    const auto refused = [](const char* reply) {
        return QStringLiteral("The order server refused the file: ") + QString::fromUtf8(reply);
    };
    const QString brokenOff = LoadText(kTextOrderBrokenOff);
    const QString diskFull = refused("451 Error writing file: No space left on device.");
    struct Case {
        FtpTestServer::Mode mode;
        // A server whose disk fills drops the data connection, then says why: the refusal is
        // seen when every byte was out before the drop, else the connection breaking off.
        QStringList messages;
        QStringList left;  // the files the server keeps
    };
    const Case cases[] = {
        {FtpTestServer::Mode::ReadOnly, {refused("550 Not enough privileges.")}, {}},
        {FtpTestServer::Mode::Full, {refused("550 No space left on device.")}, {}},
        {FtpTestServer::Mode::NoSpace, {diskFull, brokenOff}, {}},
        {FtpTestServer::Mode::NoRenameThenFull, {diskFull, brokenOff}, {}},
        {FtpTestServer::Mode::Exit, {brokenOff}, {"141226_150709.pv2.part"}},
    };
    Headless();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        FtpTestServer server(c.mode);
        ASSERT_EQ(server.Error(), "");
        UseServer(server);
        messages.clear();
        Order();
        ASSERT_EQ(messages.size(), 1);
        QString told;
        for (const QString& name : c.left)
            told += QStringLiteral("\n\n") + LoadText(kTextOrderPartLeft).arg(name);
        EXPECT_TRUE(std::any_of(c.messages.begin(), c.messages.end(),
                                [&](const QString& m) { return messages[0] == m + told; }))
            << messages[0].toStdString();
        ExpectNoSuccess();
        EXPECT_EQ(Load(afterSend)->orderMarker, kOrderMarker);
        EXPECT_FALSE(QFile::exists(Uploaded(server))) << server.Files().join('|').toStdString();
        if (c.mode == FtpTestServer::Mode::Exit) {
            EXPECT_TRUE(server.WaitForEnd());
        }
        EXPECT_EQ(server.Files(), c.left);
    }
}

// A drop-box account, which may store but not rename, receives the order under its name.
TEST_F(OrderUploadTest, AnAccountThatMayNotRenameReceivesTheOrderUnderItsName) {
    FtpTestServer server(FtpTestServer::Mode::NoRename);
    ASSERT_EQ(server.Error(), "");
    UseServer(server);
    Headless();
    Order();
    EXPECT_EQ(messages, QStringList{LoadText(kTextOrderSent)});
    EXPECT_EQ(ReadAll(Uploaded(server)), afterSend);
    EXPECT_EQ(server.Files(), QStringList{QStringLiteral("141226_150709.pv2")});
    EXPECT_EQ(Load(afterSend)->customer, kTyped);
}

// A drop box that may list and store but neither rename nor delete: the first order leaves the
// copy stored under its temporary name, which the user is told of, and every later order of
// the program's run goes to its own name alone.
TEST_F(OrderUploadTest, AStoreOnlyAccountGetsEachOrderOnceUnderItsName) {
    FtpTestServer server(FtpTestServer::Mode::StoreOnly);
    ASSERT_EQ(server.Error(), "");
    UseServer(server);
    Headless();
    Order();
    const QString first = QStringLiteral("141226_150709.pv2");
    EXPECT_EQ(messages, QStringList{LoadText(kTextOrderSent) + "\n\n" +
                                    LoadText(kTextOrderCopyKept).arg(first + ".part")});
    EXPECT_EQ(ReadAll(Uploaded(server)), afterSend);
    EXPECT_EQ(server.Files(), QStringList({first, first + ".part"}));

    messages.clear();
    SetOrderClock([] { return kSendTime.addSecs(65); });
    Order();
    const QString second = QStringLiteral("141226_150814.pv2");
    EXPECT_EQ(messages, QStringList{LoadText(kTextOrderSent)});
    EXPECT_EQ(ReadAll(server.RootPath(second)), afterSend);
    EXPECT_EQ(server.Files(), QStringList({first, first + ".part", second}));
    EXPECT_EQ(server.Commands().filter(QStringLiteral("STOR ")),
              QStringList({"STOR " + first + ".part @clear", "STOR " + first + " @clear",
                           "STOR " + second + " @clear"}));
}

// The account is read from its file at each Send: a password corrected there is used by the
// next Send, without a restart.
TEST_F(OrderUploadTest, TheAccountFileIsReadAtEachSend) {
    FtpTestServer server;
    ASSERT_EQ(server.Error(), "");
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const QByteArray previousConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    SetOrderAccountStore(nullptr);
    ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("Narvek")));
    const QString file = config.filePath(QStringLiteral("Narvek/PavelorOrder.ini"));
    auto writeAccount = [&](const QString& password) {
        QFile ini(file);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(QStringLiteral("[General]\nhost=127.0.0.1\nport=%1\nuser=%2\npassword=%3\n")
                      .arg(server.Port())
                      .arg(server.User(), password)
                      .toUtf8());
    };
    Headless();
    writeAccount(server.Password() + "x");
    Order();
    writeAccount(server.Password());
    Order();
    if (previousConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", previousConfig);
    EXPECT_EQ(messages, QStringList({LoadText(kTextOrderLogInRefused), LoadText(kTextOrderSent)}));
    EXPECT_EQ(ReadAll(Uploaded(server)), afterSend);
}

// A design whose name was only made from its picture: the file of that name, here another
// design, is never written; the design is saved and sent where the user says, or after a
// Save As under that name, and is not saved at all when the user cancels.
TEST_F(OrderUploadTest, ANameMadeFromThePictureIsNeverWrittenUnasked) {
    FtpTestServer server;
    ASSERT_EQ(server.Error(), "");
    UseServer(server);
    Headless();
    const QString derived = dir.filePath(QStringLiteral("photo.pv2"));
    const QString chosen = dir.filePath(QStringLiteral("quote.pv2"));
    const QString savedAs = dir.filePath(QStringLiteral("saved as.pv2"));
    {
        QFile other(derived);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("another design");
    }
    struct Case {
        const char* what;
        QString path;    // the document's path before the order
        QString answer;  // of the save dialog
        int asked;
        QString sent;    // the file sent; empty: nothing
    };
    const Case cases[] = {
        {"cancelled", derived, QString(), 1, QString()},
        {"chosen in the dialog", derived, chosen, 1, chosen},
        {"saved as before", savedAs, QString(), 0, savedAs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSaveDialog dialog;
        dialog.answer = c.answer;
        doc->saveDialog = &dialog;
        doc->documentName = derived;
        doc->path = c.path;
        doc->nameNeedsConfirming = 1;
        messages.clear();
        Order();
        doc->saveDialog = nullptr;
        EXPECT_EQ(dialog.proposals.size(), c.asked);
        EXPECT_EQ(ReadAll(derived), "another design");
        if (c.sent.isEmpty()) {
            EXPECT_EQ(messages, QStringList());
            continue;
        }
        EXPECT_EQ(messages, QStringList{LoadText(kTextOrderSent)});
        EXPECT_EQ(doc->path, c.sent);
        EXPECT_EQ(Load(ReadAll(Uploaded(server)))->customer, kTyped);
        EXPECT_EQ(Load(ReadAll(c.sent))->orderMarker, 0);
    }
    EXPECT_EQ(server.Events(6).filter(QStringLiteral("STORED")).size(), 2);
}

TEST_F(OrderUploadTest, ASecondSendDuringTheTransferIsRefused) {
    FtpTestServer server;
    ASSERT_EQ(server.Error(), "");
    UseServer(server);
    CCommander* running = nullptr;
    onForm = [&](CCommander& form) { running = &form; };
    Headless([&](FtpClient&) {
        ASSERT_NE(running, nullptr);
        running->ClickButton(IDOK);
    });
    Order();
    EXPECT_EQ(messages, QStringList{LoadText(kTextOrderSent)});
    EXPECT_EQ(server.Events(4).filter(QStringLiteral("STORED")).size(), 1);
}

// The real progress dialog, offscreen: it shows the bytes sent while the server stalls, and
// its Cancel ends the transfer, which the user hears was cancelled.
TEST_F(OrderUploadTest, CancelInTheProgressDialogEndsAStalledTransfer) {
    FtpTestServer server(FtpTestServer::Mode::Stall);
    ASSERT_EQ(server.Error(), "");
    UseServer(server);
    QString shownLabel;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(widget);
            if (!progress || !progress->isVisible() || progress->value() <= 0) continue;
            if (!progress->labelText().contains(QStringLiteral("order.pv2"))) continue;
            watch.stop();
            shownLabel = progress->labelText();
            progress->grab().save(TestBinFolder() + "/../order_progress.png");
            for (QAbstractButton* button : progress->findChildren<QAbstractButton*>()) {
                button->click();
            }
        }
    });
    watch.start(20);
    Order();
    // The server that stalled is not asked to delete what it got: the user hears it may stay.
    const QString part = QStringLiteral("141226_150709.pv2.part");
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("The sending was cancelled: the order was not sent.") +
                          "\n\n" + LoadText(kTextOrderPartLeft).arg(part)});
    EXPECT_TRUE(shownLabel.contains(QStringLiteral("bytes"))) << shownLabel.toStdString();
    EXPECT_EQ(Load(afterSend)->orderMarker, kOrderMarker);
    EXPECT_FALSE(QFile::exists(Uploaded(server)));
    EXPECT_EQ(server.Files(), QStringList{part});
}

// The real progress dialog, offscreen, while the server has every byte but holds its
// confirmation: the bytes are shown as handed to the connection, the confirmation as awaited,
// and the bar is not full.
TEST_F(OrderUploadTest, TheProgressAwaitsTheServersConfirmationOfTheWholeFile) {
    FtpTestServer server(FtpTestServer::Mode::Hold);
    ASSERT_EQ(server.Error(), "");
    UseServer(server);
    QString shownLabel;
    int shownValue = -1, shownMaximum = -1;
    QStringList filesMeanwhile;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QString size = QLocale().toString(QFileInfo(doc->documentName).size());
        const QString allBytes = LoadText(2423).arg(size, size);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(widget);
            if (!progress || !progress->isVisible()) continue;
            if (!progress->labelText().contains(allBytes)) continue;
            watch.stop();
            shownLabel = progress->labelText();
            shownValue = progress->value();
            shownMaximum = progress->maximum();
            filesMeanwhile = server.Files();
            progress->grab().save(TestBinFolder() + "/../order_progress_confirming.png");
            server.Release();
        }
    });
    watch.start(20);
    Order();
    EXPECT_EQ(filesMeanwhile, QStringList{"141226_150709.pv2.part"});
    EXPECT_TRUE(shownLabel.contains(LoadText(2430))) << shownLabel.toStdString();
    EXPECT_LT(shownValue, shownMaximum);
    EXPECT_EQ(messages, QStringList{LoadText(kTextOrderSent)});
    EXPECT_EQ(ReadAll(Uploaded(server)), afterSend);
}

// An order server that offers TLS, verified against the account's CA file, gets the password
// and the customer's details only inside TLS.
TEST_F(OrderUploadTest, ASecureServerGetsThePasswordAndTheDetailsOnlyInsideTls) {
    FtpTestServer server(FtpTestServer::Mode::Normal, FtpTestServer::Tls::Good);
    ASSERT_EQ(server.Error(), "");
    UseServer(server, server.CaFile());
    Headless();
    Order();
    EXPECT_EQ(messages, QStringList{LoadText(kTextOrderSent)});
    EXPECT_EQ(ReadAll(Uploaded(server)), afterSend);
    EXPECT_EQ(Load(afterSend)->customer, kTyped);
    const QStringList commands = server.Commands();
    const std::string log = commands.join('|').toStdString();
    ASSERT_EQ(commands.value(0), "AUTH TLS @clear") << log;
    EXPECT_TRUE(commands.mid(1).filter("@clear").isEmpty()) << log;
    EXPECT_TRUE(commands.contains("USER @tls") && commands.contains("PASS @tls")) << log;
    EXPECT_LT(commands.indexOf("PROT P @tls"), commands.indexOf("DATA @tls")) << log;
}

// A server whose certificate does not verify is told apart from one that cannot be reached,
// and gets neither the password nor the design.
TEST_F(OrderUploadTest, AServerWhoseCertificateDoesNotVerifyIsRefused) {
    Headless();
    for (const FtpTestServer::Tls tls :
         {FtpTestServer::Tls::Untrusted, FtpTestServer::Tls::WrongHost}) {
        SCOPED_TRACE(int(tls));
        FtpTestServer server(FtpTestServer::Mode::Normal, tls);
        ASSERT_EQ(server.Error(), "");
        UseServer(server, server.CaFile());
        messages.clear();
        Order();
        EXPECT_EQ(messages, QStringList{LoadText(kTextOrderNotVerified)});
        EXPECT_EQ(server.Commands(), QStringList{"AUTH TLS @clear"});
        EXPECT_TRUE(server.Files().isEmpty());
        EXPECT_EQ(Load(afterSend)->orderMarker, kOrderMarker);
    }
}

TEST_F(OrderUploadTest, AFailedSaveEndsSendBeforeTheLogIn) {
    FtpTestServer server;
    ASSERT_EQ(server.Error(), "");
    UseServer(server);
    Headless();
    doc->documentName = doc->path = dir.filePath(QStringLiteral("missing/order.pv2"));
    Order();
    EXPECT_EQ(messages, QStringList());
    ASSERT_EQ(window.messages.size(), 2);  // the save in Send and the one at closing
    EXPECT_TRUE(window.messages[0].contains(QStringLiteral("missing/order.pv2")));
    EXPECT_TRUE(server.Events(0).isEmpty()) << server.Events(0).join('|').toStdString();
}

TEST_F(OrderUploadTest, ThePasswordIsInNothingTheProgramShowsOrWrites) {
    FtpTestServer server;
    ASSERT_EQ(server.Error(), "");
    // The profile as a real settings file, so that everything written to it can be read.
    const QString ini = dir.filePath(QStringLiteral("profile.ini"));
    auto fileProfile = std::make_unique<SettingsProfile>(std::make_unique<QSettings>(ini, QSettings::IniFormat));
    fileProfile->SetString(QStringLiteral("Narvek"), QStringLiteral("ThreadLocal"), QStringLiteral("409"));
    SetCurrentProfile(fileProfile.get());
    Headless();
    QStringList shown;
    onForm = [&](CCommander& form) {
        for (QWidget* widget : form.Window()->findChildren<QWidget*>()) {
            shown.append(widget->property("text").toString());
        }
    };
    StderrCapture capture;
    for (const QString& password : {server.Password() + "x", server.Password()}) {
        SetAccount("127.0.0.1", server.Port(), server.User(), password);
        Order();
    }
    doc->WriteOrderFile();
    const QByteArray errors = capture.Stop();
    SetCurrentProfile(&profile);
    fileProfile.reset();

    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.last(), LoadText(kTextOrderSent));
    const QString secret = server.Password();
    const QByteArray utf8 = secret.toUtf8();
    const QByteArray utf16(reinterpret_cast<const char*>(secret.utf16()), secret.size() * 2);
    shown += messages + window.messages;
    EXPECT_FALSE(shown.join('|').contains(secret));
    EXPECT_FALSE(errors.contains(utf8)) << errors.toStdString();
    for (const QString& file : {doc->documentName, doc->path + ".xml", ini, Uploaded(server)}) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray bytes = ReadAll(file);
        EXPECT_NE(bytes, "<missing>");
        EXPECT_FALSE(bytes.contains(utf8));
        EXPECT_FALSE(bytes.contains(utf16));
    }
}

}  // namespace
