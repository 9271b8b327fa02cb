// What the document asks of the window it is shown in. The view layer implements it; tests
// use a recording fake. A document without a window uses NullDocumentWindow, so that it works
// headless: nothing is shown and every message box answers OK.
#pragma once

#include <QString>

#include <algorithm>

#include <utility>

class CShape;
struct LogFontRecord;

// The answers of a message box (the values of IDOK, IDCANCEL and IDNO).
constexpr int kMessageOk = 1;
constexpr int kMessageCancel = 2;
constexpr int kMessageNo = 7;

// What a message box is for: a question is answered OK or Cancel; a notice (a refusal, a
// failure, a finished job) only informs and shows one OK button; whether to save changes
// before they are left is answered Save (kMessageOk), Discard (kMessageNo: leave them
// unsaved) or Cancel (stay).
enum class MessageKind { Question, Notice, SaveChanges };

class DocumentWindow {
  public:
    virtual ~DocumentWindow() = default;

    // Every view redraws the document.
    virtual void RefreshViews() = 0;
    // The active view repaints the area of a selection shape.
    virtual void InvalidateShape(const CShape& shape) = 0;
    // The active view scrolls back to the first column and row.
    virtual void ResetViewOrigin() = 0;
    // The views make what their next drawing of the design needs (its masks, symbol images
    // and textures for the tile size), so that it draws at once.
    virtual void PrepareViews() {}

    // The Undo menu item gets this text, enabled or grayed.
    virtual void SetUndoText(const QString& text, bool enabled) = 0;

    // The design palette bar goes back to its first page and redraws.
    virtual void RefreshDesignPaletteBar() = 0;
    // The main frame shows its palette bars again as its palette display mode says.
    virtual void ShowPaletteBars() = 0;
    // The design palette bar selects this swatch only (an index outside its swatches: none);
    // the tile palette bar keeps its selection.
    virtual void SelectDesignSwatch(int index) = 0;

    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    // The main frame's message line.
    virtual void SetMessageText(const QString& text) = 0;
    // The program's message box over the main window: a question with OK and Cancel, a
    // notice with OK alone, the save question with Save, Discard and Cancel; kMessageOk,
    // kMessageNo (the save question only) or kMessageCancel (also a box closed with Escape).
    virtual int MessageBox(const QString& text, MessageKind kind = MessageKind::Question) = 0;

    // The application's recent-file list gets this path first.
    virtual void AddRecentFile(const QString& path) = 0;
    // The document's title changed: the main window's title shows it.
    virtual void ShowDocumentTitle(const QString& /*title*/) {}

    // Whether a printer is installed; without one the print commands say so.
    virtual bool HasPrinter() const = 0;
    // Applies a PaperFormat to the printer defaults, and to the document's printer context when
    // resetPrinterContext is set. Nothing changes without a printer.
    virtual void SetPaperFormat(int format, bool resetPrinterContext) = 0;

    // Text tool: the font dialog over screen fonts, starting from `font` when startFromFont is
    // set; on OK `font` becomes the chosen font and true is returned. The default shows the
    // program's QFontDialog (edit/text_font.cpp).
    virtual bool ChooseFont(LogFontRecord& font, bool startFromFont);
    // --- Opening and the tile palettes ---
    // Progress of long work: done of total steps, under a text; done >= total ends it. The
    // window may show nothing for work that ends in a moment.
    virtual void ShowProgress(const QString& /*text*/, int /*done*/, int /*total*/) {}
    // The main frame shows the tile palette bar at its first page, with no swatch marked.
    virtual void ShowTilePaletteBar() {}
    // Both palette bars redraw from the palettes, each on the page it shows.
    virtual void RefreshPaletteBars() {}
};

class NullDocumentWindow : public DocumentWindow {
  public:
    void RefreshViews() override {}
    void InvalidateShape(const CShape&) override {}
    void ResetViewOrigin() override {}
    void SetUndoText(const QString&, bool) override {}
    void RefreshDesignPaletteBar() override {}
    void ShowPaletteBars() override {}
    void SelectDesignSwatch(int) override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    void SetMessageText(const QString&) override {}
    int MessageBox(const QString&, MessageKind) override { return kMessageOk; }
    void AddRecentFile(const QString&) override {}
    bool HasPrinter() const override { return false; }
    void SetPaperFormat(int, bool) override {}
    bool ChooseFont(LogFontRecord&, bool) override { return false; }  // text tool
};

// Reports the steps of long work as progress; the progress ends with the scope.
class ProgressSteps {
  public:
    ProgressSteps(DocumentWindow& window, QString text, int total)
        : window_(window), text_(std::move(text)), total_(total) {
        window_.ShowProgress(text_, 0, total_);
    }
    ~ProgressSteps() { End(); }
    ProgressSteps(const ProgressSteps&) = delete;
    ProgressSteps& operator=(const ProgressSteps&) = delete;
    // One more step is done.
    void Step() {
        if (!ended_ && done_ + 1 < total_) window_.ShowProgress(text_, ++done_, total_);
    }
    // The steps up to done are done (none when done is not beyond those done already).
    void StepTo(int done) {
        done = std::min(done, total_ - 1);
        if (!ended_ && done > done_) window_.ShowProgress(text_, done_ = done, total_);
    }
    // The progress ends now, before a message that must not be hidden behind it.
    void End() {
        if (ended_) return;
        ended_ = true;
        window_.ShowProgress(text_, total_, total_);
    }

  private:
    DocumentWindow& window_;
    QString text_;
    int total_;
    int done_ = 0;
    bool ended_ = false;
};

// Shows the wait cursor for a scope, so that it ends on every return path.
class WaitCursor {
  public:
    explicit WaitCursor(DocumentWindow& window) : window_(window) { window_.BeginWaitCursor(); }
    ~WaitCursor() { window_.EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    DocumentWindow& window_;
};
