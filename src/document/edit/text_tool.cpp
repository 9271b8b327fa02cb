// The text tool: a line of text drawn in a chosen font becomes the text mask, one cell per
// pixel, that the view's next click stamps into the design as tiles.
#include "document/dialogs/text_dialogs.h"
#include "document/edit/text_font.h"
#include "document/pavelor_doc.h"
#include "model/text/text_table.h"

namespace {

constexpr int kNoMemoryText = 2450;
constexpr int kTextTooLargeText = 2456;

}  // namespace

void CPavelorDoc::OnTextTool() {
    ClearEditTools();
    Commit();
    LogFontRecord font = textFont;
    if (Window().ChooseFont(font, textFontPointer != nullptr)) {
        textFont = font;
        CTexteDlg dialog;
        dialog.text.clear();
        if (dialog.DoModal() == IDOK) {
            // The mask and the stamp change together, and only once the mask is whole.
            CTileRaster mask;
            switch (BuildTextMask(textFont, dialog.text, mask)) {
            case TextMaskResult::Made:
                textMask = std::move(mask);
                Tool(EditTool::TextStamp) = 1;
                textFontPointer = &textFont;
                break;
            case TextMaskResult::TooLarge:
                Window().MessageBox(LoadText(kTextTooLargeText), MessageKind::Notice);
                break;
            case TextMaskResult::NoMemory:
                Window().MessageBox(LoadText(kNoMemoryText), MessageKind::Notice);
                break;
            }
        }
    }
    symbolImagesStale = 1;
    RefreshViews();
}
