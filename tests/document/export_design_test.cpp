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
    EXPECT_EQ(window.messages, QStringList{LoadText(2499).arg(answer)});

    // A folder that is not there: the message names the picture and, under it, the reason.
    window.messages.clear();
    answer = File("missing/y.png");
    doc->OnExportDesign();
    ASSERT_EQ(window.messages.size(), 1);
    EXPECT_TRUE(window.messages[0].startsWith(LoadText(2498).arg(answer) + "\n"))
        << qPrintable(window.messages[0]);
    EXPECT_GT(window.messages[0].size(), LoadText(2498).arg(answer).size() + 1);

    QFile picture(File("x.png"));
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    EXPECT_EQ(picture.readAll(), QByteArray("design bytes"));
}

// At a zoom whose tiles make up no picture in a pattern (hexagons of one pixel), the export is
// drawn at the smallest zoom that gives one; in every pattern the picture holds the design.
TEST_F(ExportTest, AZoomTooSmallForThePatternExportsAtTheSmallestThatGivesAPicture) {
    const PavingPattern patterns[] = {
        PavingPattern::Squares,   PavingPattern::Squares45, PavingPattern::Circles,
        PavingPattern::Triangles, PavingPattern::Hexagons,  PavingPattern::Scales1,
        PavingPattern::Scales2,   PavingPattern::CrossedJoints};
    const PaletteEntry& background = doc->designPalette.colours[0];
    for (const PavingPattern pattern : patterns) {
        SCOPED_TRACE(int(pattern));
        doc->pavingPattern = pattern;
        doc->zoom = 1;
        window.messages.clear();
        answer = File("small.png");
        QFile::remove(answer);
        doc->OnExportDesign();
        EXPECT_TRUE(window.messages.isEmpty()) << qPrintable(window.messages.join('\n'));
        const QImage image(answer);
        ASSERT_FALSE(image.isNull()) << "no picture was written";
        EXPECT_GT(image.width(), 0);
        EXPECT_GT(image.height(), 0);
        EXPECT_EQ(doc->zoom, 1) << "the view keeps its zoom";
        // Some pixel shows a design colour other than the first one.
        const QRgb first = qRgb(background.red, background.green, background.blue);
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; ++y)
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = image.pixel(x, y) != qRgb(0, 0, 0) && image.pixel(x, y) != first;
        EXPECT_TRUE(drawn) << image.width() << " x " << image.height();
    }
}

// A JPEG keeps every pixel's colour: each of its three components is sampled 1 x 1 (no
// 4:2:0 subsampling, which smears the joints between tiles), as its frame header says.
TEST_F(ExportTest, AJpegKeepsFullColourResolution) {
    answer = File("full.jpg");
    doc->OnExportDesign();
    ASSERT_TRUE(window.messages.isEmpty()) << qPrintable(window.messages.join('\n'));
    QFile file(answer);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The start of frame (baseline or progressive): length, precision, height, width, count,
    // then per component its id, its sampling (horizontal << 4 | vertical) and its table.
    qsizetype frame = -1;
    for (qsizetype i = 2; i + 1 < bytes.size(); ++i) {
        const uchar marker = uchar(bytes[i + 1]);
        if (uchar(bytes[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            frame = i;
            break;
        }
    }
    ASSERT_GE(frame, 0) << "no frame header";
    ASSERT_GT(bytes.size(), frame + 19);
    EXPECT_EQ(uchar(bytes[frame + 9]), 3) << "components";
    for (int component = 0; component < 3; ++component)
        EXPECT_EQ(uchar(bytes[frame + 11 + 3 * component]), 0x11) << "component " << component;
    QImage image(answer);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(40, 30));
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
