// The walk's order: a photo imported into the real main window and reduced to a shipped tile
// palette, then the order form filled in and sent to a local FTP server offering TLS, named by
// the order account's settings with the authority its certificate is verified against; what
// reached the server is opened again. A transfer the server breaks off loses nothing and
// leaves nothing under an order's name. Each step leaves a picture in the build folder.
#include "document/dialogs/colour_choice.h"
#include "document/dialogs/message_box.h"
#include "document/dialogs/palette_dialog.h"
#include "order/commander.h"
#include "order/order_account.h"
#include "support/ftp_fixture.h"
#include "support/order_form_edits.h"
#include "support/scripted_save_dialog.h"
#include "support/test_folders.h"
#include "view/commands/command_ids.h"
#include "walk_support.h"

#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

namespace C = CommandId;

// A sunset: a sky graded from orange to violet, a sun, and a sea of noisy waves, so that the
// picture holds thousands of colours.
QString WriteSunset(const QString& path, int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    uint32_t state = 11;
    const int horizon = height * 3 / 5;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1103515245u + 12345u;
            const int noise = int(state >> 28) - 8;
            const double v = double(y) / horizon;
            int r, g, b;
            if (y < horizon) {
                r = int(250 - 110 * v), g = int(150 - 90 * v), b = int(60 + 120 * v);
                const int dx = x - width * 2 / 3, dy = y - horizon + height / 10;
                if (dx * dx + dy * dy < height * height / 64) r = 255, g = 230, b = 120;
            } else {
                const double wave = std::sin(x * 0.3 + y * 0.9);
                r = int(40 + 30 * wave) + noise, g = int(70 + 20 * wave) + noise, b = int(130 + 40 * wave);
            }
            image.setPixelColor(x, y, QColor(std::clamp(r, 0, 255), std::clamp(g, 0, 255),
                                             std::clamp(b, 0, 255)));
        }
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// The details the user types into the order form.
const CustomerInfo kCustomer{QStringLiteral("Martin"), QStringLiteral("Zoé"),
                             QStringLiteral("8 quai des Pêcheurs"), QStringLiteral("29900"),
                             QStringLiteral("Concarneau"), QStringLiteral("France"),
                             QStringLiteral("+33 2 98 00 00 00"), QStringLiteral("zoe@example.org")};

class WalkOrderTest : public WalkTest {
  protected:
    void SetUp() override {
        WalkTest::SetUp();
        SetOrderAccountStore(&account);
        Doc().saveDialog = &asked;
    }
    void TearDown() override {
        SetOrderAccountStore(nullptr);
        WalkTest::TearDown();
    }
    void Restart(const QString& design) {
        ASSERT_TRUE(Close());
        Start({design});
        Doc().saveDialog = &asked;
    }

    // The order account's settings, as whoever sets up the program fills them in.
    void PointAccountAt(const FtpTestServer& server, const QString& caFile = QString()) {
        account.SetString(kOrderAccountSection, QStringLiteral("host"),
                          QStringLiteral("127.0.0.1"));
        account.SetInt(kOrderAccountSection, QStringLiteral("port"), server.Port());
        account.SetString(kOrderAccountSection, QStringLiteral("user"), server.User());
        account.SetString(kOrderAccountSection, QStringLiteral("password"), server.Password());
        if (!caFile.isEmpty())
            account.SetString(kOrderAccountSection, QStringLiteral("cafile"), caFile);
    }

    // A photo imported and reduced to the colours of the shipped Ceramique palette, chosen from
    // the Palette menu.
    void ImportReducedPhoto() {
        photo = WriteSunset(dir.filePath(QStringLiteral("sunset.png")), 120, 90);
        ASSERT_TRUE(session->OpenDocumentFile(photo));
        ASSERT_EQ(Doc().columns, 120);
        ASSERT_EQ(Doc().rows, 90);
        Screenshot(QStringLiteral("walk_order_imported.png"));
        Answer<CDialPalette>([](CDialPalette&) { return IDCANCEL; });
        QAction* ceramics = MenuItem(3, QStringLiteral("Ceramique"));
        ASSERT_NE(ceramics, nullptr);
        ceramics->trigger();
        ASSERT_EQ(Doc().settings.palettefile, QStringLiteral("Ceramique.pal"));
        Answer<CSelCouleurs>([](CSelCouleurs& choice) {
            choice.OnSelectAll();
            return IDOK;
        });
        const int photoColours = Doc().designColourCount;
        ASSERT_TRUE(Run(C::ColourReduction));
        ASSERT_LT(Doc().designColourCount, photoColours);
        ASSERT_LE(Doc().designColourCount, Doc().tileColourCount);
        Doc().zoom = 6;
        Screenshot(QStringLiteral("walk_order_reduced.png"));
    }

    // The order command from the Design menu: the form's window up, the details typed, Send
    // pressed once, and the form closed. The details the form started with, every message and
    // the document file as Send left it are kept. shot: the picture of the window with the
    // form over it.
    void Order(const QString& shot) {
        shown = CustomerInfo();
        messages.clear();
        QAction* item = MenuItem(MenuPosition::Design, LoadText(117));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        Answer<CCommander>([&](CCommander& form) {
            return ShowWindow(form, [&](CDialog& dialog) {
                if (auto* box = dynamic_cast<CDlgMessageBox*>(&dialog)) {
                    messages.append(box->message);
                    Over(*box->Window())
                        .save(TestBinFolder() + "/../" + shot + QStringLiteral("_message.png"));
                    box->EndDialog(IDOK);
                } else if (&dialog == &form) {
                    for (const auto& [id, detail] : kOrderFormEdits) {
                        shown.*detail = form.GetDlgItemText(id);
                        form.SetDlgItemText(id, kCustomer.*detail);
                    }
                    Over(*form.Window())
                        .save(TestBinFolder() + "/../" + shot + QStringLiteral(".png"));
                    sentFrom = QDateTime::currentDateTime();
                    form.ClickButton(IDOK);
                    sentUntil = QDateTime::currentDateTime();
                    afterSend = ReadWhole(Doc().path);
                    form.ClickButton(IDCANCEL);
                } else {
                    ADD_FAILURE() << "unexpected dialog " << dialog.TemplateId();
                }
            });
        });
        item->trigger();
    }
    // The main window with this dialog over its middle, as the user sees them.
    QImage Over(QWidget& dialog) {
        QImage image = Frame().grab().toImage();
        const QImage front = dialog.grab().toImage();
        QPainter(&image).drawImage((image.width() - front.width()) / 2,
                                   (image.height() - front.height()) / 2, front);
        return image;
    }
    // One of the names the order can give a file sent between the two times.
    static bool NamedForTheSend(const QString& name, QDateTime from, const QDateTime& until) {
        for (from.setTime(QTime(from.time().hour(), from.time().minute(), from.time().second()));
             from <= until; from = from.addSecs(1))
            if (name == OrderRemoteName(from)) return true;
        return false;
    }
    static QByteArray ReadWhole(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    std::vector<uint8_t> Cells() const {
        const CTileRaster& raster = session->Document().designRaster;
        return raster.data ? std::vector<uint8_t>(raster.data, raster.data + raster.ByteCount())
                           : std::vector<uint8_t>{};
    }
    std::vector<QRgb> DesignColours() const {
        std::vector<QRgb> colours;
        const CPavelorDoc& doc = session->Document();
        for (int i = 0; i < doc.designColourCount; ++i) {
            const PaletteEntry& e = doc.designPalette.colours[size_t(i)];
            colours.push_back(qRgb(e.red, e.green, e.blue));
        }
        return colours;
    }

    MemoryProfile account;
    ScriptedSaveDialog asked;
    QString photo;
    CustomerInfo shown;
    QStringList messages;
    QByteArray afterSend;
    QDateTime sentFrom, sentUntil;
};

TEST_F(WalkOrderTest, AReducedPhotoIsOrderedAndTheServerReceivesTheDesign) {
    FtpTestServer server(FtpTestServer::Mode::Normal, FtpTestServer::Tls::Good);
    ASSERT_EQ(server.Error(), "");
    PointAccountAt(server, server.CaFile());
    ImportReducedPhoto();
    const std::vector<uint8_t> design = Cells();
    const std::vector<QRgb> colours = DesignColours();

    // Ordered before it was ever saved: the name made from the photo is only proposed, and the
    // design is saved where the user says.
    asked.answer = dir.filePath(QStringLiteral("sunset quote.pv2"));
    Order(QStringLiteral("walk_order_form"));
    EXPECT_EQ(shown, CustomerInfo());  // nothing to start from: no settings yet
    EXPECT_EQ(asked.proposals.join('|').toStdString(),
              dir.filePath(QStringLiteral("sunset.pv2")).toStdString());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("sunset.pv2"))));
    EXPECT_EQ(messages, QStringList{LoadText(kTextOrderSent)});
    EXPECT_EQ(Doc().path, asked.answer);
    EXPECT_EQ(Cells(), design);
    Screenshot(QStringLiteral("walk_order_sent.png"));

    // The server holds the one file the order sends, named by the time of the send, and it is
    // the design file as Send saved it. It arrived under a temporary name and took its own
    // once whole.
    const QStringList received = server.Files();
    ASSERT_EQ(received.size(), 1) << received.join('|').toStdString();
    const QString name = received.front();
    EXPECT_TRUE(NamedForTheSend(name, sentFrom, sentUntil)) << name.toStdString();
    const QStringList events = server.Events(5);
    EXPECT_EQ(events.filter(QStringLiteral("STORED")), QStringList{"STORED " + name + ".part"});
    EXPECT_EQ(events.filter(QStringLiteral("RENAMED")),
              QStringList{"RENAMED " + name + ".part " + name});
    EXPECT_TRUE(events.contains("LOGIN " + server.User())) << events.join('|').toStdString();
    EXPECT_TRUE(events.contains(QStringLiteral("QUIT"))) << events.join('|').toStdString();
    // The password and the design went only inside TLS: nothing but AUTH TLS came in clear.
    const QStringList commands = server.Commands();
    EXPECT_EQ(commands.filter(QStringLiteral("@clear")), QStringList{"AUTH TLS @clear"})
        << commands.join('|').toStdString();
    EXPECT_TRUE(commands.contains(QStringLiteral("PASS @tls")));
    EXPECT_TRUE(commands.contains(QStringLiteral("DATA @tls")));
    const QString upload = server.RootPath(name);
    EXPECT_EQ(ReadWhole(upload), afterSend);

    // Opened as the maker would: the same design, palette and colours, the customer's details
    // and the order marker.
    Restart(upload);
    EXPECT_EQ(Doc().columns, 120);
    EXPECT_EQ(Doc().rows, 90);
    EXPECT_EQ(Cells(), design);
    EXPECT_EQ(DesignColours(), colours);
    EXPECT_EQ(Doc().settings.palettefile, QStringLiteral("Ceramique.pal"));
    EXPECT_EQ(Doc().customer, kCustomer);
    EXPECT_EQ(Doc().orderMarker, kOrderMarker);
    Screenshot(QStringLiteral("walk_order_received.png"));

    // The user's own file: the same design and details, without the marker; the next order
    // form starts from them.
    Restart(asked.answer);
    EXPECT_EQ(Cells(), design);
    EXPECT_EQ(Doc().customer, kCustomer);
    EXPECT_EQ(Doc().orderMarker, 0);
    CustomerInfo stored;
    FillCustomerFromProfile(stored);
    EXPECT_EQ(stored, kCustomer);
}

TEST_F(WalkOrderTest, AnUploadTheServerBreaksOffSaysSoAndLosesNothing) {
    ImportReducedPhoto();
    const QString saved = asked.answer = dir.filePath(QStringLiteral("sunset.pv2"));
    ASSERT_TRUE(Run(C::FileSaveAs));
    // The server goes away after 64 KB of the file.
    ASSERT_GT(QFileInfo(saved).size(), 64 * 1024);
    Restart(saved);
    asked.proposals.clear();
    const std::vector<uint8_t> design = Cells();
    FtpTestServer server(FtpTestServer::Mode::Exit);
    ASSERT_EQ(server.Error(), "");
    PointAccountAt(server);

    Order(QStringLiteral("walk_order_broken"));
    EXPECT_TRUE(asked.proposals.isEmpty());  // an opened design is saved in place
    EXPECT_TRUE(server.WaitForEnd());
    EXPECT_TRUE(server.Events(0).filter(QStringLiteral("STORED")).isEmpty());
    for (const QString& file : server.Files()) {
        EXPECT_FALSE(NamedForTheSend(file, sentFrom, sentUntil)) << file.toStdString();
    }
    // The part the server got stays under the temporary name, and the message says so.
    ASSERT_EQ(server.Files().size(), 1);
    EXPECT_EQ(messages, QStringList{LoadText(kTextOrderBrokenOff) + "\n\n" +
                                    LoadText(kTextOrderPartLeft).arg(server.Files()[0])});
    // Nothing lost: the design, its file and the typed details stay.
    EXPECT_EQ(Cells(), design);
    EXPECT_EQ(Doc().customer, kCustomer);
    Screenshot(QStringLiteral("walk_order_broken.png"));
    Restart(saved);
    EXPECT_EQ(Cells(), design);
    EXPECT_EQ(Doc().customer, kCustomer);
    EXPECT_EQ(Doc().orderMarker, 0);
}

}  // namespace
