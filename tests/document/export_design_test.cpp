// The export of the design as drawn, at the zoom, into a picture file.
#include "platform/imaging/imaging.h"
#include "report_support.h"

#include <QFile>
#include <QImage>

namespace {

class ExportTest : public ReportCommandTest {
  protected:
    void SetUp() override {
        ReportCommandTest::SetUp();
        Load({"0011", "0011", "2233"}, 4);
        doc->zoom = 10;
        doc->jointsShown = 0;
        doc->exportFileName = [this](const QString& proposal) {
            proposals.append(proposal);
            return answer;
        };
    }
    QString File(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QString answer;
    QStringList proposals;
};

TEST_F(ExportTest, WritesThePictureInTheFormatOfItsName) {
    struct Case {
        const char* chosen;
        const char* written;
        bool exact;  // lossless: the pixels hold the design colours exactly
    };
    const Case cases[] = {
        {"a.png", "a.png", true},
        {"b.BMP", "b.BMP", true},
        {"c.jpg", "c.jpg", false},
        {"d", "d.png", true},
        {"e.pv2", "e.pv2.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        answer = File(c.chosen);
        doc->OnExportDesign();
        EXPECT_TRUE(window.messages.isEmpty()) << qPrintable(window.messages.join('\n'));
        QImage image(File(c.written));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(40, 30));
        // Row 0 of the design is the top row of the picture: colour 3 at its bottom right.
        const PaletteEntry& three = doc->designPalette.colours[3];
        const QRgb pixel = image.pixel(35, 25);
        if (c.exact) {
            EXPECT_EQ(pixel, qRgb(three.red, three.green, three.blue));
        } else {
            EXPECT_NEAR(qRed(pixel), three.red, 12);
            EXPECT_NEAR(qGreen(pixel), three.green, 12);
        }
    }
    EXPECT_EQ(proposals.value(0), File("x.png"));
}

TEST_F(ExportTest, RefusalsWriteNothing) {
    QFile document(doc->path);
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.write("design bytes");
    document.close();
    doc->pathName = doc->path;

    answer.clear();  // cancelled
    doc->OnExportDesign();
    EXPECT_TRUE(window.messages.isEmpty());

    doc->path = File("x.png");  // a design imported from a picture: never written over
    doc->pathName = doc->path;
    QFile::copy(File("x.pv2"), File("x.png"));
    answer = File("x.png");
    doc->OnExportDesign();
    EXPECT_EQ(window.messages, QStringList{LoadText(2499)});

    window.messages.clear();
    answer = File("missing/y.png");
    doc->OnExportDesign();
    EXPECT_EQ(window.messages, QStringList{LoadText(2498).arg(answer)});

    QFile picture(File("x.png"));
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    EXPECT_EQ(picture.readAll(), QByteArray("design bytes"));
}

TEST_F(ExportTest, ADrawingOverThePixelLimitIsRefusedBeforeAsking) {
    SetPicturePixelLimit(40 * 30 - 1);
    answer = File("big.png");
    doc->OnExportDesign();
    SetPicturePixelLimit(0);
    EXPECT_EQ(window.messages, QStringList{LoadText(2497).arg(40 * 30 - 1)});
    EXPECT_TRUE(proposals.isEmpty());
    EXPECT_FALSE(QFile::exists(answer));
}

}  // namespace
