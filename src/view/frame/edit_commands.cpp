/*
 * Binds each of the document's editing commands on the main frame to the matching CPavelorDoc
 * member through one table of ids and member pointers. It also routes the frame's font chooser
 * through a replaceable hook. The handlers hold the document by reference, so it must outlive the
 * frame's handlers.
 */
#include "view/frame/edit_commands.h"

#include "document/pavelor_doc.h"
#include "view/commands/command_ids.h"
#include "view/frame/main_frame.h"

void BindEditCommands(CMainFrame& frame, CPavelorDoc& doc) {
    namespace C = CommandId;
    const std::pair<int, void (CPavelorDoc::*)()> commands[] = {
        {C::ZoomIn, &CPavelorDoc::OnZoomIn},
        {C::ZoomOut, &CPavelorDoc::OnZoomOut},
        {C::DisplayColours, &CPavelorDoc::OnDisplayColours},
        {C::DisplaySymbols, &CPavelorDoc::OnDisplaySymbols},
        {C::DisplayColoursAndSymbols, &CPavelorDoc::OnDisplayColoursAndSymbols},
        {C::ToggleRulers, &CPavelorDoc::OnToggleRulers},
        {C::EditCopy, &CPavelorDoc::OnEditCopy},
        {C::EditPaste, &CPavelorDoc::OnEditPaste},
        {C::MirrorHorizontal, &CPavelorDoc::OnMirrorHorizontal},
        {C::MirrorVertical, &CPavelorDoc::OnMirrorVertical},
        {C::Resize, &CPavelorDoc::OnResize},
        {C::AddRowsColumns, &CPavelorDoc::OnAddRowsColumns},
        {C::DeleteRowsColumns, &CPavelorDoc::OnDeleteRowsColumns},
        {C::TextTool, &CPavelorDoc::OnTextTool},
    };
    for (const auto& [id, handler] : commands)
        frame.SetHandler(id, [&doc, handler = handler] { (doc.*handler)(); });
}

bool CMainFrame::ChooseFont(LogFontRecord& font, bool startFromFont) {
    // When the chooseFont hook is set, it answers in place of DocumentWindow's own dialog.
    if (chooseFont) return chooseFont(font, startFromFont);
    return DocumentWindow::ChooseFont(font, startFromFont);
}
