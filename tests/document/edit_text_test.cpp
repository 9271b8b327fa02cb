/*
 * Tests the text tool: the font and text dialogs it opens, the mask it builds from the text, and
 * what a cancel or a refusal leaves alone, along with the conversion between font records and
 * QFont. Each test drives OnTextTool through Run, which scripts the window's font answer and the
 * text dialog. The expected mask comes from DrawReference, which paints the same text with
 * QPainter on a white image. Its pure black pixels, row by row, must equal the cells of the
 * document's textMask. A picture of each mask is written into the build folder's pictures so it
 * can be looked at.
 */
#include "document/dialogs/text_dialogs.h"
#include "document/edit/text_font.h"
#include "edit_test_support.h"
#include "platform/drawing.h"
#include "support/test_folders.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

namespace {

// The pixels of the text drawn black on white with QPainter itself, and the pure black ones.
struct Reference {
    QImage image;
    std::vector<uint8_t> black;  // row by row
};

// The image is the text's advance wide and the font's height tall, both rounded, and the baseline
// sits at the ascent so the glyphs start at the top row. Only a pixel whose RGB is exactly zero
// counts as black, so a grey edge pixel gives 0.
Reference DrawReference(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    const int w = int(std::lround(metrics.horizontalAdvance(text)));
    const int h = int(std::lround(metrics.height()));
    Reference ref{QImage(w, h, QImage::Format_RGB32), {}};
    ref.image.fill(Qt::white);
    {
        QPainter painter(&ref.image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(0, metrics.ascent()), text);
    }
    // Pushed row by row, one byte a pixel, so the vector can be compared directly with Cells of
    // the mask.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ref.black.push_back((ref.image.pixel(x, y) & 0xFFFFFF) == 0 ? 1 : 0);
    return ref;
}

// The system's general font family, so every test names a face this machine has.
QString Family() {
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

class TextTool : public EditCommandsTest {
  protected:
    void SetUp() override {
        EditCommandsTest::SetUp();
        // A 4 by 2 design, so the document has a loaded design for the tool to work on.
        Load({"0000", "0000"});
    }
    // The text tool with the font dialog answering font (or Cancel) and the text dialog text
    // (or Cancel).
    void Run(std::optional<LogFontRecord> font, std::optional<QString> text) {
        // With no font answer the font dialog is cancelled, and the text dialog must then never
        // open: the count checked at the end is 1 with a font and 0 without.
        window.fontAnswer = font;
        int textDialogs = 0;
        // Every text dialog must open empty; the script fills in the text and answers OK, or
        // answers Cancel when no text is given.
        ScopedDialogScript script([&](CDialog& d) {
            auto& dialog = dynamic_cast<CTexteDlg&>(d);
            EXPECT_TRUE(dialog.text.isEmpty());
            ++textDialogs;
            if (!text) return IDCANCEL;
            dialog.text = *text;
            return IDOK;
        });
        doc->OnTextTool();
        EXPECT_EQ(textDialogs, font ? 1 : 0);
    }
};

// The glyphs are drawn with hard edges even for a font that asks for smoothing: smoothed edge
// pixels are never pure black and would be lost to the mask.
TEST_F(TextTool, TheMaskIsTheTextAsQPainterDrawsItWithHardEdges) {
    struct Case {
        const char* name;
        uint8_t quality;
        int pixels;
    };
    // Three qualities, from hard edges to smoothing, each at its own pixel size; the mask must be
    // hard-edged in every one.
    const Case cases[] = {{"hard edges", NONANTIALIASED_QUALITY, 24},
                          {"smoothing asked for", ANTIALIASED_QUALITY, 31},
                          {"default quality", 0, 12}};
    for (const Case& k : cases) {
        // A negative height asks for a size in pixels, matching the setPixelSize of the reference
        // font; NoAntialias keeps the reference hard-edged whatever quality the record asks for.
        LogFontRecord record = MakeLogFont(-k.pixels, Family());
        record.lfQuality = k.quality;
        QFont font(Family());
        font.setPixelSize(k.pixels);
        font.setStyleStrategy(QFont::NoAntialias);
        const QString text = QStringLiteral("Pavé 7");
        const Reference ref = DrawReference(font, text);

        // The selection tool is on beforehand so the test can see that arming the stamp turns it
        // off.
        doc->Tool(EditTool::Selection) = 1;
        Run(record, text);
        const CTileRaster& mask = doc->textMask;
        ASSERT_EQ(mask.width, ref.image.width()) << k.name;
        ASSERT_EQ(mask.height, ref.image.height()) << k.name;
        EXPECT_EQ(Cells(mask), ref.black) << k.name;
        EXPECT_EQ(doc->Tool(EditTool::TextStamp), 1) << k.name;
        EXPECT_EQ(doc->Tool(EditTool::Selection), 0) << k.name;
        EXPECT_EQ(doc->symbolImagesStale, 1) << k.name;
        // Hard edges: every pixel the text inks is pure black, and is in the mask.
        int inked = 0, black = 0;
        for (int y = 0; y < ref.image.height(); ++y)
            for (int x = 0; x < ref.image.width(); ++x) {
                inked += (ref.image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
                black += ref.black[size_t(y) * ref.image.width() + x];
            }
        // More than 20 black pixels shows the text was drawn at all; inked equal to black shows
        // that no grey edge pixel exists.
        EXPECT_GT(black, 20) << k.name;
        EXPECT_EQ(inked, black) << k.name;

        // Mask bytes of 1 are drawn black and bytes of 0 white, at one pixel a mask cell.
        QImage picture(mask.width, mask.height, QImage::Format_RGB32);
        for (int y = 0; y < mask.height; ++y)
            for (int x = 0; x < mask.width; ++x)
                picture.setPixel(x, y, mask.GetByte(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        const QString folder = TestBinFolder() + "/../pictures/edit";
        QDir().mkpath(folder);
        EXPECT_TRUE(picture.save(QString("%1/text_mask_%2.png").arg(folder).arg(k.pixels)));
    }
}

// Empty text still arms the stamp, with a mask of width 0.
TEST_F(TextTool, EmptyTextArmsAStampOfWidthZero) {
    Run(MakeLogFont(-20, Family()), QString());
    EXPECT_EQ(doc->textMask.width, 0);
    EXPECT_EQ(doc->Tool(EditTool::TextStamp), 1);
    // Stamping it writes no tile.
    const std::vector<uint8_t> before = Cells(doc->designRaster);
    // Stamping the empty mask must leave every byte of the design as it was.
    doc->textMask.StampMaskAsTiles(doc->designRaster, 5, 0, 0);
    EXPECT_EQ(Cells(doc->designRaster), before);
}

TEST_F(TextTool, CancelAndRefusalKeepThePreviousMaskAndStamp) {
    // A first run leaves a nonempty mask, which every case below must keep.
    Run(MakeLogFont(-16, Family()), QStringLiteral("ab"));
    ASSERT_GT(doc->textMask.width, 0);
    struct Case {
        const char* name;
        std::optional<LogFontRecord> font;
        std::optional<QString> text;
        int messages;
    };
    // The last case asks for a height of 20000 pixels, which the tool refuses with a single
    // message; the two cancels show no message.
    const Case cases[] = {
        {"font dialog cancelled", std::nullopt, QStringLiteral("x"), 0},
        {"text dialog cancelled", MakeLogFont(-40, Family()), std::nullopt, 0},
        {"a mask larger than a design", MakeLogFont(-20000, Family()), QStringLiteral("Wide"), 1},
    };
    for (const Case& k : cases) {
        // Each case runs with the stamp off and then on, to show the tool keeps the stamp's state
        // rather than setting it either way.
        for (int stamp : {0, 1}) {
            doc->Tool(EditTool::TextStamp) = stamp;
            window.messages.clear();
            const std::vector<uint8_t> mask = Cells(doc->textMask);
            const int width = doc->textMask.width;
            Run(k.font, k.text);
            EXPECT_EQ(Cells(doc->textMask), mask) << k.name;
            EXPECT_EQ(doc->textMask.width, width) << k.name;
            EXPECT_EQ(doc->Tool(EditTool::TextStamp), stamp) << k.name;
            EXPECT_EQ(window.messages.size(), k.messages) << k.name;
            EXPECT_EQ(doc->symbolImagesStale, 1) << k.name;
        }
    }
}

// The first font dialog starts with no face and the second starts from the face chosen in the
// first run.
TEST_F(TextTool, TheFontDialogStartsFromTheLastFontUsed) {
    LogFontRecord first = MakeLogFont(-18, QStringLiteral("First Face"));
    Run(first, QStringLiteral("a"));
    Run(MakeLogFont(-18, QStringLiteral("Second Face")), QStringLiteral("b"));
    ASSERT_EQ(window.fontDialogStarts.size(), 2u);
    EXPECT_EQ(window.fontDialogStarts[0], std::nullopt);
    EXPECT_EQ(window.fontDialogStarts[1], QStringLiteral("First Face"));
    // The document keeps the last chosen font, and textFontPointer points at its own copy of it.
    EXPECT_EQ(doc->textFont.FaceName(), "Second Face");
    EXPECT_EQ(doc->textFontPointer, &doc->textFont);
}

// A bold, italic, underlined, hard-edged QFont of 33 pixels becomes a record of height -33, and
// converting it back gives the same face, size and styles.
TEST(TextFont, FontRecordsAndQFontsGiveEachOtherBack) {
    QFont font(QStringLiteral("Some Face"));
    font.setPixelSize(33);
    font.setItalic(true);
    font.setUnderline(true);
    font.setWeight(QFont::Bold);
    font.setStyleStrategy(QFont::NoAntialias);
    const LogFontRecord record = LogFontOfFont(font);
    EXPECT_EQ(record.lfHeight, -33);
    EXPECT_EQ(record.FaceName(), "Some Face");
    EXPECT_EQ(record.lfItalic, 1);
    EXPECT_EQ(record.lfUnderline, 1);
    EXPECT_EQ(record.lfWeight, int(QFont::Bold));
    EXPECT_EQ(record.lfQuality, NONANTIALIASED_QUALITY);
    const QFont back = FontOfLogFont(record);
    EXPECT_EQ(back.family(), "Some Face");
    EXPECT_EQ(back.pixelSize(), 33);
    EXPECT_TRUE(back.italic() && back.underline() && !back.strikeOut());
    EXPECT_EQ(back.weight(), QFont::Bold);
    EXPECT_TRUE(back.styleStrategy() & QFont::NoAntialias);
    // A point size becomes screen pixels.
    QFont points(QStringLiteral("Some Face"), 12);
    // A font of 12 points comes out at more than 11 screen pixels, so its record height is
    // negative and below -11.
    EXPECT_LT(LogFontOfFont(points).lfHeight, -11);
}

}  // namespace
