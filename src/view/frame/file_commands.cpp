/*
 * Binds the Palette menu's tile-palette commands to the document and keeps the menu's palette-file
 * places in step with the document's paletteMenuItems. It also holds two frame methods. One is a
 * modal progress dialog driven by repeated calls with a done and a total count. The other shows
 * the tile palette bar reset to its first page. Every palette-file id, from PaletteFileFirst
 * through PaletteFileCount places, hands its own id to the document, which works out from it which
 * entry was picked.
 */
#include "view/frame/file_commands.h"

#include "document/pavelor_doc.h"
#include "view/commands/command_ids.h"
#include "view/frame/main_frame.h"
#include "view/frame/palette_bar.h"

#include <QAction>
#include <QMenu>
#include <QProgressDialog>

namespace {

namespace C = CommandId;

}  // namespace

void BindFileCommands(CMainFrame& frame, CPavelorDoc& doc) {
    for (int i = 0; i < C::PaletteFileCount; ++i) {
        const int command = C::PaletteFileFirst + i;
        frame.SetHandler(command, [&doc, command] { doc.OnSelectTilePaletteFile(command); });
    }
    frame.SetHandler(C::NewTilePalette, [&doc] { doc.OnNewTilePalette(); });
    frame.SetHandler(C::OpenTilePaletteFile, [&doc] { doc.OnOpenTilePalette(); });
    frame.SetHandler(C::SaveTilePalette, [&doc] { doc.SaveTilePalette(); });
    // The list follows the Palettes folder as the document last read it.
    for (int position = 0; QMenu* menu = frame.Popup(position); ++position)
        QObject::connect(menu, &QMenu::aboutToShow, &frame, [&frame] { frame.ShowPaletteFiles(); });
}

void CMainFrame::ShowPaletteFiles() {
    for (int i = 0; i < C::PaletteFileCount; ++i) {
        QAction* action = Action(C::PaletteFileFirst + i);
        if (!action) continue;
        // Places beyond the document's list stay in the menu but hidden. For example, with 3
        // items, places 0 to 2 show their names and the remaining places hide.
        const bool listed = size_t(i) < doc_.paletteMenuItems.size();
        action->setVisible(listed);
        if (!listed) continue;
        action->setText(doc_.paletteMenuItems[size_t(i)].second);
    }
}

void CMainFrame::ShowProgress(const QString& text, int done, int total) {
    // Reaching the total, or a total of zero or less, closes and drops the dialog, so the next
    // call with done below total starts a fresh one.
    if (done >= total) {
        progress_.reset();
        return;
    }
    if (!progress_) {
        // The null cancel text gives the dialog no cancel button. The dialog appears only once
        // progressDelayMs has passed. Auto reset is off, so reaching the maximum doesn't hide it;
        // only the branch above does.
        progress_ = std::make_unique<QProgressDialog>(text, QString(), 0, total, this);
        progress_->setWindowModality(Qt::WindowModal);
        progress_->setMinimumDuration(progressDelayMs);
        progress_->setAutoReset(false);
    }
    progress_->setLabelText(text);
    // Label and maximum are set on every call, so a caller may change the total midway.
    progress_->setMaximum(total);
    progress_->setValue(done);
}

void CMainFrame::ShowTilePaletteBar() {
    ShowTilePalette();
    // Unlike ShowTilePalette, this also puts the bar back on its first page with nothing selected.
    tileBar_->page = 0;
    tileBar_->ClearSelection();
    tileBar_->update();
}
