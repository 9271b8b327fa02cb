/*
 * Tests the document's zoom and display commands: stepping the zoom in and out, the display modes
 * that raise the zoom, how joints are hidden at small zooms and come back, the rescaling of the
 * selection and paste footprint, and the rulers switch. Each table case sets the document's zoom,
 * joints and modes, calls one command through a member pointer, and compares the resulting state
 * and flags with the expected ones. The joint rules are also checked on a design loaded from a
 * built file. This shows that the zoom and joints read from a file behave under a zoom in as the
 * commands' own do.
 */
#include "document/document_limits.h"
#include "edit_test_support.h"
#include "support/fixture_document.h"

namespace {

using Command = void (CPavelorDoc::*)();
// The enum values as ints, the form the settings fields hold.
constexpr int kColours = int(SymbolDisplay::Colours);
constexpr int kSymbols = int(SymbolDisplay::Symbols);
constexpr int kBoth = int(SymbolDisplay::ColoursAndSymbols);
constexpr int kIndex = int(PrintLabelMode::ColourIndex);
constexpr int kFill = int(PrintLabelMode::ColourFill);
constexpr int kSymbol = int(PrintLabelMode::Symbol);

// The five values the commands change: zoom, joints shown, joints hidden by zoom, display mode and
// print label mode; the defaulted equality compares all five.
struct ZoomState {
    int zoom, joints, hidden, mode, label;
    friend bool operator==(const ZoomState&, const ZoomState&) = default;
};

TEST_F(EditCommandsTest, ZoomAndDisplayCommandsSetZoomJointsModesAndTheirFlags) {
    struct Case {
        const char* name;
        ZoomState before;
        Command command;
        ZoomState after;
        int zoomChanged, needsSaving, stale;
    };
    // From the cases below: the zoom steps by 2 (2 to 4, 10 to 8), and from 1 it goes to 2. Going
    // out to 2, or out at 2, hides the joints and sets the hidden flag, and going in brings them
    // back. At kMaxZoom a zoom in changes nothing, not even the stale flag. F6 and F7 raise a zoom
    // below 20 to 20 and set needsSaving; F5 and F6 raise it when leaving the colours mode.
    const auto in = &CPavelorDoc::OnZoomIn;
    const auto out = &CPavelorDoc::OnZoomOut;
    const auto f5 = &CPavelorDoc::OnDisplayColours;
    const auto f6 = &CPavelorDoc::OnDisplaySymbols;
    const auto f7 = &CPavelorDoc::OnDisplayColoursAndSymbols;
    // F5 goes from colours to both, and from symbols or both back to colours; F7 goes between both
    // and colours, and from colours it turns fill labels into symbol labels.
    const Case cases[] = {
        {"in from 2", {2, 1, 0, kColours, kIndex}, in, {4, 1, 0, kColours, kIndex}, 0, 0, 1},
        {"out to 2 hides joints", {4, 1, 0, kColours, kIndex}, out, {2, 0, 1, kColours, kIndex},
         1, 0, 1},
        {"in brings joints back", {2, 0, 1, kColours, kIndex}, in, {4, 1, 0, kColours, kIndex},
         0, 0, 1},
        {"in from odd", {1, 0, 0, kColours, kIndex}, in, {2, 0, 0, kColours, kIndex}, 0, 0, 1},
        {"out at 2 stays", {2, 1, 0, kColours, kIndex}, out, {2, 0, 1, kColours, kIndex}, 1, 0, 1},
        {"out at 1 stays", {1, 0, 0, kColours, kIndex}, out, {1, 0, 0, kColours, kIndex}, 1, 0, 1},
        {"out from 10", {10, 1, 0, kColours, kIndex}, out, {8, 1, 0, kColours, kIndex}, 1, 0, 1},
        {"in to the cap", {kMaxZoom - 1, 1, 0, kColours, kIndex}, in,
         {kMaxZoom, 1, 0, kColours, kIndex}, 0, 0, 1},
        {"in at the cap", {kMaxZoom, 1, 0, kColours, kIndex}, in,
         {kMaxZoom, 1, 0, kColours, kIndex}, 0, 0, 0},
        {"F6 raises the zoom", {12, 1, 0, kColours, kIndex}, f6, {20, 1, 0, kSymbols, kIndex}, 1,
         1, 1},
        {"F6 keeps a large zoom", {24, 1, 0, kColours, kIndex}, f6,
         {24, 1, 0, kSymbols, kIndex}, 0, 1, 1},
        // A zoom, raised or stepped, is how the design is looked at: nothing to save.
        {"F5 from colours", {6, 1, 0, kColours, kIndex}, f5, {20, 1, 0, kBoth, kIndex}, 1, 0, 1},
        {"F5 from colours, large zoom", {24, 1, 0, kColours, kIndex}, f5,
         {24, 1, 0, kBoth, kIndex}, 1, 0, 1},
        {"F5 from symbols", {6, 1, 0, kSymbols, kIndex}, f5, {6, 1, 0, kColours, kIndex}, 1, 0,
         1},
        {"F5 from both", {30, 1, 0, kBoth, kIndex}, f5, {30, 1, 0, kColours, kIndex}, 1, 0, 1},
        {"F7 from both", {30, 1, 0, kBoth, kFill}, f7, {30, 1, 0, kColours, kFill}, 0, 1, 1},
        {"F7 from colours, fill labels", {6, 1, 0, kColours, kFill}, f7,
         {20, 1, 0, kBoth, kSymbol}, 1, 1, 1},
        {"F7 from symbols, large zoom", {24, 1, 0, kSymbols, kIndex}, f7,
         {24, 1, 0, kBoth, kIndex}, 0, 1, 1},
    };
    // An 8-tile design of distinct colours, shared by every case.
    Load({"0123", "4567"});
    for (const Case& k : cases) {
        doc->zoom = k.before.zoom;
        doc->jointsShown = k.before.joints;
        doc->jointsHiddenByZoom = k.before.hidden;
        doc->settings.affichage = k.before.mode;
        doc->settings.impression = k.before.label;
        // The flags are cleared before each case so that each one shows only what this command
        // set.
        doc->zoomChanged = doc->needsSaving = doc->symbolImagesStale = 0;
        // A pending change stays pending: these commands neither commit nor undo.
        doc->undo.editChanged = 1;
        // undoRelabels counts the times the undo command is relabelled; none of these commands may
        // move it.
        const int relabels = window.undoRelabels;
        (doc.get()->*k.command)();
        const ZoomState after{doc->zoom, doc->jointsShown, doc->jointsHiddenByZoom,
                              doc->settings.affichage, doc->settings.impression};
        EXPECT_EQ(after, k.after) << k.name;
        EXPECT_EQ(doc->zoomChanged, k.zoomChanged) << k.name;
        EXPECT_EQ(doc->needsSaving, k.needsSaving) << k.name;
        EXPECT_EQ(doc->symbolImagesStale, k.stale) << k.name;
        EXPECT_EQ(doc->undo.editChanged, 1) << k.name;
        EXPECT_EQ(window.undoRelabels, relabels) << k.name;
    }
}

// Joints are not drawn at a zoom of 2 or less, so a file saved at such a zoom has them off
// whatever the user wanted: they come back with a zoom step in. A file without a zoom (before
// version 22) says itself whether they are shown; so does a file at a larger zoom.
TEST_F(EditCommandsTest, JointsOfADesignReadAtTheSmallestZoomComeBackWithAZoomIn) {
    // version below 22 means the file has no zoom; shownAfterZoomIn is the joints state after one
    // zoom in.
    struct Case {
        const char* name;
        int version, zoom, jointsShown;
        int shownAfterZoomIn;
    };
    const Case cases[] = {
        {"saved at zoom 2, joints off", 23, 2, 0, 1},
        {"saved at zoom 2, joints on", 23, 2, 1, 1},
        {"saved at zoom 1 after a resize", 22, 1, 0, 1},
        {"switched off at zoom 8", 23, 8, 0, 0},
        {"shown at zoom 8", 23, 8, 1, 1},
        {"no zoom in the file, joints off", 21, 2, 0, 0},
        {"no zoom in the file, joints on", 21, 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last design's state, which the file replaces.
        doc->jointsShown = 1 - c.jointsShown;
        doc->jointsHiddenByZoom = 1 - c.jointsShown;
        DocumentFileLayout file;
        file.version = c.version;
        file.zoom = c.zoom;
        file.jointsShown = c.jointsShown;
        LoadDocumentBytes(*doc, BuildDocumentFile(file));
        ASSERT_EQ(doc->zoom, c.zoom);
        // At a zoom of 2 or less, the joints read from a file are off whatever the file says.
        if (c.zoom <= 2) {
            EXPECT_EQ(doc->jointsShown, 0);
        }
        doc->OnZoomIn();
        EXPECT_EQ(doc->jointsShown, c.shownAfterZoomIn);
    }
}

TEST_F(EditCommandsTest, ZoomAndRaisedDisplayZoomRescaleBothSelectionShapes) {
    Load({"0123", "4567"});
    // Both shapes start from fixed rects at zoom 10, or at 24 in the last case.
    const CRect selection{20, 10, 51, 31};
    const CRect footprint{0, 0, 21, 11};
    struct Case {
        const char* name;
        int zoom;
        Command command;
        int newZoom;
    };
    const Case cases[] = {
        {"zoom in", 10, &CPavelorDoc::OnZoomIn, 12},
        {"zoom out", 10, &CPavelorDoc::OnZoomOut, 8},
        {"F6", 10, &CPavelorDoc::OnDisplaySymbols, 20},
        {"F7", 10, &CPavelorDoc::OnDisplayColoursAndSymbols, 20},
        {"F5", 10, &CPavelorDoc::OnDisplayColours, 20},
        {"F6 without a zoom change", 24, &CPavelorDoc::OnDisplaySymbols, 24},
    };
    for (const Case& k : cases) {
        doc->settings.affichage = kColours;
        doc->zoom = k.zoom;
        doc->selectionShape.rect = selection;
        doc->pasteFootprint.rect = footprint;
        (doc.get()->*k.command)();
        ASSERT_EQ(doc->zoom, k.newZoom) << k.name;
        CShape expectedSelection, expectedFootprint;
        expectedSelection.rect = selection;
        expectedFootprint.rect = footprint;
        // The expected rects come from Rescale from the old zoom to the new one, so the commands
        // must rescale both shapes just as Rescale does.
        expectedSelection.Rescale(k.zoom, k.newZoom);
        expectedFootprint.Rescale(k.zoom, k.newZoom);
        EXPECT_EQ(doc->selectionShape.rect, expectedSelection.rect) << k.name;
        EXPECT_EQ(doc->pasteFootprint.rect, expectedFootprint.rect) << k.name;
        // When the zoom changed, the rect must differ too, so a command that skipped the rescale
        // would not pass.
        if (k.newZoom != k.zoom) {
            EXPECT_NE(doc->selectionShape.rect, selection) << k.name;
        }
    }
}

TEST_F(EditCommandsTest, RulersSwitchBetweenOnAndOffAndTouchNothingElse) {
    Load({"01"});
    doc->settings.rulers = 1;
    // The snapshot has no rulers field, so it shows that the toggles moved nothing else.
    const EditSnapshot before(*doc);
    doc->OnToggleRulers();
    EXPECT_EQ(doc->settings.rulers, 0);
    // Two toggles bring the rulers back to on.
    doc->OnToggleRulers();
    EXPECT_EQ(doc->settings.rulers, 1);
    EXPECT_TRUE(EditSnapshot(*doc) == before);
}

}  // namespace
