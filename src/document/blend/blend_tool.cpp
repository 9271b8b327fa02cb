// The colour blend of the blend tool: the colour choice, the blend table and its options, and
// the blend of the clicked region.
#include "document/blend/blend_table.h"
#include "document/dialogs/blend_dialogs.h"
#include "document/pavelor_doc.h"
#include "model/regions/blend.h"
#include "model/regions/piece_map.h"
#include "platform/grid/grid_ctrl.h"

namespace {

constexpr int kUndoTextBlend = 876;

}  // namespace

int CPavelorDoc::BlendRegionAt(int x, int y, int) {
    BackUpDesignPalette();
    undo.paletteChanged = 1;
    if (SelectTileColours() && blend.selectedCount > 0 && ShowBlendDialog()) {
        WaitCursor wait(Window());
        // The region is kept in the map's own mark plane, so that a design using colour 255
        // blends only the clicked region; a cell outside the map blends nothing.
        PieceMap map;
        if (map.Create(columns, rows)) {
            ExpandToPieceMap(designRaster, map, columns, rows);
            if (MarkRegion(map, x, y)) {
                BlendRecipe recipe;
                recipe.firstBlendColour = undo.savedDesignColourCount;
                recipe.steps = BlendSteps(blend.steps);
                recipe.orientation = BlendOrientation(blend.orientation);
                recipe.selected = &blend.selected;
                recipe.percentages = &blend.percentages;
                recipe.paletteKind = designPalette.kind;
                if (BlendRegion(designRaster, map, columns, rows, recipe, randomState))
                    undo.blendPending = 1;
            }
        }
    }
    SetUndoAction(kUndoTextBlend);
    undo.imageChanged = 1;
    CompactDesignPalette();  // also takes the design palette bar back to its first page
    symbolImagesStale = 1;
    RefreshViews();
    return 1;
}

bool CPavelorDoc::ShowBlendDialog() {
    FillBlendGrid();
    return BlendTable().DoModal() == IDOK;
}

void CPavelorDoc::FillBlendGrid() {
    CMelange& table = BlendTable();
    table.grid = &BlendGrid();
    FillBlendTableGrid(*table.grid, blend, tilePalette, tileColourCount);
}

int CPavelorDoc::EditBlendOptions() {
    CGridCtrl grid;
    COptionsMelange dialog;
    dialog.grid = &grid;
    // A document may hold any number of steps; the dialog offers the number a blend takes.
    dialog.steps = BlendSteps(blend.steps);
    dialog.orientation = blend.orientation;
    FillBlendOptionsGrid(grid, blend, tilePalette, tileColourCount);
    int result = 0;
    if (dialog.DoModal() == IDOK) {
        blend.steps = BlendSteps(dialog.steps);
        if (dialog.orientation == int(BlendOrientation::Vertical) ||
            dialog.orientation == int(BlendOrientation::Horizontal))
            blend.orientation = dialog.orientation;
        ReadBlendOptionsGrid(grid, blend, tileColourCount);
        result = 1;
    }
    RebuildBlendPercentages(blend, tileColourCount);
    return result;
}

int CPavelorDoc::AskKeepBlend() {
    CMelange2 question;
    return question.DoModal() == IDOK ? kMessageOk : kMessageCancel;
}
