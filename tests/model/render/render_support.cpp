/*
 * Builds the fixtures the renderer tests draw with: colours and palette entries chosen so each
 * pixel maps back to one character, and a Scene that owns every raster, table and mask a drawing
 * reads and points its RenderInputs at them. A test constructs a Scene, sets tiles, symbols or
 * textures, then calls Draw, which renders into the output raster and decodes it row by row. The
 * destructor frees each raster the Scene may have created.
 */
#include "model/render/render_support.h"

#include "model/patterns/pattern_masks.h"

#include <algorithm>

namespace RenderTest {

RenderColours DistinctColours() {
    RenderColours c;
    c.background = {11, 12, 13};
    c.joint = {21, 22, 23};
    c.locatedMark = {31, 32, 33};
    c.locateProbe = {41, 42, 43};
    c.defaultInk = {51, 52, 53};
    c.grey = {61, 62, 63};
    c.darkInk = {71, 72, 73};
    c.lightInk = {81, 82, 83};
    c.red = {91, 92, 93};
    c.green = {101, 102, 103};
    c.blue = {111, 112, 113};
    c.scaleGround = {121, 122, 123};
    c.outside = {131, 132, 133};
    return c;
}

PaletteTable DistinctPalette() {
    PaletteTable p{};
    // Entry k gets red 140 + k, so k in [0, 36) spans reds 140 to 175, none used by the render
    // colours; k = 11 gives (151, 185, 111).
    for (int k = 0; k < 36; ++k)
        p[k] = {uint8_t(140 + k), uint8_t(180 + k / 2), uint8_t(100 + k), 0};
    return p;
}

RgbColour TexturePixel(int k) {
    return {1, uint8_t(2 + k), 3};
}

char CodeChar(RgbColour px, const RenderColours& c) {
    if (px == c.background) return '.';
    if (px == c.joint) return '#';
    if (px == c.locatedMark) return '@';
    if (px == c.defaultInk) return '*';
    if (px == c.darkInk) return 'd';
    if (px == c.lightInk) return 'l';
    if (px == c.scaleGround) return ',';
    if (px == c.outside) return '~';
    // A pixel counts as palette colour k only when all three channels match entry k; k = 11
    // decodes as 'b'.
    if (px.red >= 140 && px.red < 176) {
        const int k = px.red - 140;
        if (px.green == 180 + k / 2 && px.blue == 100 + k)
            return k < 10 ? char('0' + k) : char('a' + k - 10);
    }
    // Texture pixels (1, 2 + k, 3) are matched on red and blue alone, so every texture index
    // decodes as 'T'.
    if (px.red == 1 && px.blue == 3) return 'T';
    return '?';
}

std::vector<std::string> Decode(const CTileRaster& out, const RenderColours& colours) {
    std::vector<std::string> rows;
    for (int y = 0; y < out.height; ++y) {
        std::string row;
        for (int x = 0; x < out.width; ++x) {
            // Pixels are three bytes each, rows packed width * 3 bytes apart; size_t keeps the
            // offset from overflowing int on large rasters.
            const uint8_t* p = out.data + (size_t(y) * out.width + x) * 3;
            row += CodeChar({p[0], p[1], p[2]}, colours);
        }
        rows.push_back(row);
    }
    return rows;
}

void FrameMask(CTileRaster& mask, int s) {
    mask.Free();
    mask.Create(0, s, s);
    // Border pixels get 2 and the inside 1; at s = 10 the inside is 8 x 8, which is the
    // '#00000000#' pattern in the tests.
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x)
            mask.SetByte(x, y, x == 0 || y == 0 || x == s - 1 || y == s - 1 ? 2 : 1);
}

Scene::Scene(int columns, int rows, int s, PavingPattern pattern) {
    design.Create(0, 4 * columns, 4 * rows);
    design.FillBytes(0);
    // Every symbol colour starts as dark ink; tests override single entries.
    std::fill(std::begin(inks), std::end(inks), int32_t(PixelCode::DarkInk));
    in.design = &design;
    in.tileSize = s;
    in.columns = columns;
    in.rows = rows;
    in.pattern = pattern;
    in.colours = colours;
    in.designColours = &palette;
    in.tileColours = &tilePalette;
    in.symbolInks = inks;
    in.textureNamed = named;
    // Pattern masks are installed by default; UseFrameMasks later repoints maskA and maskB at
    // frame masks.
    UsePatternMasks();
    // One tile wider and taller than the design: 3 x 2 tiles at s = 10 give 40 x 30, so the extra
    // column and row show the outside colour.
    Output((columns + 1) * s, (rows + 1) * s);
}

Scene::~Scene() {
    design.Free();
    maskA.Free();
    maskB.Free();
    for (CTileRaster& r : setA) r.Free();
    for (CTileRaster& r : setB) r.Free();
    out.Free();
    for (CTileRaster& r : symbolImages) r.Free();
    for (CTileRaster& r : symbolImagesSet1) r.Free();
    for (CTileRaster& r : textureTiles) r.Free();
}

void Scene::UseFrameMasks() {
    FrameMask(maskA, in.tileSize);
    FrameMask(maskB, in.tileSize);
    in.maskA = &maskA;
    in.maskB = &maskB;
}

void Scene::Output(int width, int height) {
    out.Free();
    out.Create(1, width, height);
    out.FillRgb(colours.outside);
}

std::vector<std::string> Scene::Draw() {
    // Copied again so changes made to scene.colours after construction reach both the render and
    // the decoding.
    in.colours = colours;
    out.Render(in);
    return Decode(out, colours);
}

void Scene::SymbolSquare(int division, int colour, int a, int b, int set) {
    std::vector<CTileRaster>& images = set == 0 ? symbolImages : symbolImagesSet1;
    // Slots are division * 256 + colour; the vector is sized only once, so images set by earlier
    // calls survive, and the inputs pointer is refreshed on every call.
    if (images.empty()) images.resize(7 * 256);
    (set == 0 ? in.symbolImages : in.symbolImagesSet1) = images.data();
    CTileRaster& image = images[division * 256 + colour];
    const int s = in.tileSize;
    image.Free();
    image.Create(0, s, s);
    image.FillBytes(0);
    // Rows and columns a to b - 1 get 1; a >= b leaves the image all 0, which labels nothing.
    for (int y = a; y < b; ++y)
        for (int x = a; x < b; ++x) image.SetByte(x, y, 1);
}

void Scene::Textures(int count, const std::vector<int>& loaded) {
    for (CTileRaster& r : textureTiles) r.Free();
    textureTiles.clear();
    textureTiles.resize(count);
    const int s = in.tileSize;
    // Each index in loaded must be below count; unlisted tiles stay uncreated.
    for (int k : loaded) {
        textureTiles[k].Create(1, s, s);
        textureTiles[k].FillRgb(TexturePixel(k));
    }
    in.textureTiles = textureTiles.data();
    in.textureTileCount = count;
}

std::string Join(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

}  // namespace RenderTest

namespace RenderTest {

void Scene::UsePatternMasks() {
    // The joint width and tile size of the default tile range: a frame of one pixel.
    PreparePatternMasks(setA, setB, int(in.pattern), in.tileSize, 160, 2500);
    // Each set holds one mask per pattern, indexed by the pattern's number.
    in.maskA = &setA[int(in.pattern)];
    in.maskB = &setB[int(in.pattern)];
}

}  // namespace RenderTest
