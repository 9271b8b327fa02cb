// What a drawing pass gets of the texture images: the tile images of the design while textures
// are on, nothing while they are off, and a fresh start for every design opened or made.
#include "document/dialogs/new_pav.h"
#include "document/texture_support.h"

namespace {

constexpr int kSize = 16;

TEST_F(TextureTest, ADrawingPassGetsTheTileImagesOnlyWhileTexturesAreOn) {
    SetPalette("Galets", PaletteKind::Textured1, {"R0", ""});  // colour 1: no texture
    WriteTexture("Palettes/Galets/R0/1.bmp", GradientPicture(kSize + 2), false);
    SetDesign({"01"});
    for (int on : {0, 1}) {
        SCOPED_TRACE(on);
        doc->FreeTextures();
        doc->settings.TextureCarreaux = on;
        RenderInputs in;
        in.tileSize = kSize;
        doc->PrepareTextures(in);
        EXPECT_EQ(in.texturesShown, on == 1);
        EXPECT_EQ(LoadedTiles(), on);
        if (!on) continue;
        ASSERT_EQ(in.textureTiles, doc->textureCache.Tile(0));
        EXPECT_EQ(in.textureTileCount, TextureCache::kTileEntries);
        ASSERT_NE(in.textureNamed, nullptr);
        EXPECT_TRUE(in.textureNamed[0]);
        EXPECT_FALSE(in.textureNamed[1]);
        EXPECT_EQ(in.paletteKind, PaletteKind::Textured1);
        EXPECT_EQ(TileImage(0, 0, 0).width, kSize);
    }
}

TEST_F(TextureTest, ANewDesignStartsWithoutTextureImages) {
    SetPalette("Galets", PaletteKind::Textured1, {"R0"});
    WriteTexture("Palettes/Galets/R0/1.bmp", GradientPicture(kSize + 2), false);
    SetDesign({"0"});
    ASSERT_EQ(doc->BuildTileTextures(kSize), 1);
    ASSERT_EQ(LoadedTiles(), 1);
    doc->textureBook.ReportUnreadable(QStringLiteral("x.bmp"));
    doc->OnNewDocument();  // the start-up: no design yet
    ScopedDialogScript script([](CDialog& d) {
        auto& dialog = dynamic_cast<CNewPav&>(d);
        dialog.width = dialog.height = 3;
        return IDOK;
    });
    ASSERT_TRUE(doc->OnNewDocument());
    EXPECT_EQ(LoadedTiles(), 0);
    EXPECT_EQ(LoadedSources(), 0);
    EXPECT_TRUE(doc->textureBook.pendingMessages.isEmpty());
    EXPECT_TRUE(doc->textureBook.reportedFiles.isEmpty());
}

}  // namespace
