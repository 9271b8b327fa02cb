// Importing pictures that cannot be read says why, and changes nothing; transparent pictures
// import as a viewer shows them; the largest picture the library here reads imports whole.
#include "document/document_limits.h"
#include "open_test_support.h"
#include "support/fixture_pictures.h"

namespace {

using imaging_test::Gradient;
using imaging_test::Scrambled;

QString Line(int textId) {
    return LoadText(textId);
}

// The limits a picture import is held to here.
int SideLimit() {
    return std::min(kMaxDesignSide, PictureSideLimit());
}

class ImportRefusal : public OpenTest {
  protected:
    void SetUp() override {
        OpenTest::SetUp();
        doc = std::make_unique<CPavelorDoc>(&window);
        ASSERT_TRUE(doc->OnOpenDocument(WritePicture("open.png", Scrambled(6, 5))));
    }
    std::unique_ptr<CPavelorDoc> doc;
};

// Each refusal names the file and says why on the line below: damaged (every kind cut short),
// too large (with the size and the limits), empty, of no known kind, not to be opened. The
// open design stays as it was.
TEST_F(ImportRefusal, EachRefusalSaysWhyAndChangesNothing) {
    const QString tooLarge = Line(3002);
    const QString limits = QString::number(SideLimit());
    const QString tiles = QString::number(kMaxDesignTiles);
    struct Case {
        QString file;
        QString reason;
    };
    std::vector<Case> cases;
    for (const PictureKindFile& kind : PictureKindFiles()) {
        if (!CanReadPictureKind(kind.kind)) continue;
        const RgbImage source =
            kind.kind == PictureKind::PhotoCd ? Gradient(768, 512) : Gradient(40, 30);
        const QByteArray whole = EncodePicture(source, kind.coder);
        cases.push_back({Write(QStringLiteral("cut.") + QLatin1String(kind.extension),
                               whole.left(whole.size() / 4)),
                         Line(3000)});
    }
    cases.push_back({Write("wide.png", PictureClaimingSize(PictureKind::Png, 20'000, 20)),
                     tooLarge.arg(20'000).arg(20).arg(limits, tiles)});
    cases.push_back({Write("many.jpg", PictureClaimingSize(PictureKind::Jpeg, 4'000, 3'000)),
                     tooLarge.arg(4'000).arg(3'000).arg(limits, tiles)});
    cases.push_back({Write("tall.tga", PictureClaimingSize(PictureKind::Targa, 2, 40'000)),
                     tooLarge.arg(2).arg(40'000).arg(limits, tiles)});
    cases.push_back({Write("empty.png", {}), Line(3004)});
    cases.push_back({Write("moving.gif", EncodePicture(Scrambled(4, 4), "GIF")), Line(3001)});
    cases.push_back({dir.filePath("missing.bmp"), Line(3005)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const OpenedState before(*doc);
        window.messages.clear();
        EXPECT_FALSE(doc->OnOpenDocument(c.file));
        EXPECT_TRUE(OpenedState(*doc) == before);
        ASSERT_EQ(window.messages.size(), 1);
        EXPECT_EQ(window.messages[0], Line(908) + " : " + c.file + "\n" + c.reason);
        EXPECT_EQ(window.waitDepth, 0);
    }
}

// A picture one pixel wider than the library here allows is refused as too large, with the
// true limit; one of that width imports with a tile per pixel.
TEST_F(ImportRefusal, TheWidestPictureReadImportsAndOneMoreIsTooLarge) {
    const int side = SideLimit();
    const QString wider = Write("wider.png", BuildPlainPng(Gradient(side + 1, 1)));
    window.messages.clear();
    EXPECT_FALSE(doc->OnOpenDocument(wider));
    ASSERT_EQ(window.messages.size(), 1);
    EXPECT_EQ(window.messages[0],
              Line(908) + " : " + wider + "\n" +
                  Line(3002).arg(side + 1).arg(1).arg(side).arg(kMaxDesignTiles));
    const RgbImage widest = Gradient(side, 1);
    ASSERT_TRUE(doc->OnOpenDocument(Write("widest.png", BuildPlainPng(widest))));
    EXPECT_EQ(doc->columns, side);
    EXPECT_EQ(doc->rows, 1);
}

// Transparent pixels import as white, whatever colour they hide; opaque ones keep theirs.
TEST_F(OpenTest, TransparentPixelsImportAsWhite) {
    RgbImage hidden(6, 2);
    std::vector<uint8_t> alpha(12);
    for (int i = 0; i < 12; ++i) {
        const bool clear = i % 2 == 0;
        uint8_t* p = hidden.pixels.data() + 3 * i;
        p[0] = clear ? 200 : 10;  // red hidden under the transparent pixels, blue seen
        p[1] = clear ? 0 : 20;
        p[2] = clear ? 0 : 230;
        alpha[size_t(i)] = clear ? 0 : 255;
    }
    CPavelorDoc doc(&window);
    ASSERT_TRUE(
        doc.OnOpenDocument(Write("clear.png", EncodePictureWithAlpha(hidden, alpha, "PNG"))));
    const std::vector<uint32_t> colours = TileColours(doc);
    ASSERT_EQ(colours.size(), 12u);
    for (size_t i = 0; i < colours.size(); ++i)
        EXPECT_EQ(colours[i], i % 2 == 0 ? 0xFFFFFFu : 0x0A14E6u) << i;
    EXPECT_EQ(doc.designColourCount, 2);
}

}  // namespace
