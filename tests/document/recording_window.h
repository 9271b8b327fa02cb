// A window for document tests: records what the document asked of it and answers message
// boxes from a script (OK when the script is empty).
#pragma once

#include "document/document_window.h"
#include "platform/logfont.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

// Every view, palette-bar and undo callback only stores or counts what it was given, so a test can
// check how often and with what the document asked, without any real window behind it.
class RecordingWindow : public DocumentWindow {
  public:
    void RefreshViews() override { ++refreshes; }
    void InvalidateShape(const CShape&) override { ++invalidatedShapes; }
    void ResetViewOrigin() override { ++originResets; }
    // Only the last text and enabled state are kept, while undoRelabels counts every call, so a
    // test sees the final Undo label and also whether the command relabelled it at all.
    void SetUndoText(const QString& text, bool enabled) override {
        undoText = text;
        undoEnabled = enabled;
        ++undoRelabels;
    }
    void RefreshDesignPaletteBar() override { ++paletteBarRefreshes; }
    void ShowPaletteBars() override { ++paletteBarShows; }
    void SelectDesignSwatch(int index) override { selectedSwatches.push_back(index); }
    // waitDepth goes up here and down in EndWaitCursor, so a depth of 0 after a command shows each
    // begin was paired with an end; waitCursors only grows.
    void BeginWaitCursor() override {
        ++waitDepth;
        ++waitCursors;
    }
    void EndWaitCursor() override { --waitDepth; }
    void SetMessageText(const QString& text) override { messageLine = text; }
    // The text and kind are recorded before the answer is taken, so a message is logged whatever
    // it returns. Answers are consumed front first, one per message, and an empty script answers
    // kMessageOk: queuing one kMessageCancel affects only the next message.
    int MessageBox(const QString& text, MessageKind kind) override {
        messages.append(text);
        messageKinds.push_back(kind);
        if (answers.empty()) return kMessageOk;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void AddRecentFile(const QString& path) override { recentFiles.append(path); }
    void ShowDocumentTitle(const QString& text) override { title = text; }
    bool HasPrinter() const override { return printer; }
    // Both vectors grow by one entry per call, so the same index pairs a format with its reset
    // flag.
    void SetPaperFormat(int format, bool resetPrinterContext) override {
        paperFormats.push_back(format);
        paperResets.push_back(resetPrinterContext);
    }
    // The font dialog: records what it started from (nothing when it was not asked to) and
    // answers with fontAnswer, or Cancel when it is empty.
    bool ChooseFont(LogFontRecord& font, bool startFromFont) override {
        // The start is recorded before the answer, so a cancelled dialog still leaves an entry.
        fontDialogStarts.push_back(startFromFont ? std::optional<QString>(font.FaceName())
                                                 : std::nullopt);
        if (!fontAnswer) return false;
        // fontAnswer is not cleared, so every later call answers with the same font until a test
        // changes it.
        font = *fontAnswer;
        return true;
    }
    void ShowProgress(const QString& text, int done, int total) override {
        progress.push_back({text, done, total});
    }
    void ShowTilePaletteBar() override { ++tileBarShows; }
    void RefreshPaletteBars() override { ++paletteBarsRedrawn; }

    int refreshes = 0;
    int invalidatedShapes = 0;
    int originResets = 0;
    QString undoText;
    bool undoEnabled = false;
    int undoRelabels = 0;
    int paletteBarRefreshes = 0;
    int paletteBarShows = 0;
    std::vector<int> selectedSwatches;
    int waitDepth = 0;
    int waitCursors = 0;  // shown so far
    QString messageLine;
    QStringList messages;
    std::vector<MessageKind> messageKinds;  // one per message
    // Read by MessageBox from the front.
    std::deque<int> answers;
    QStringList recentFiles;
    QString title;  // the last title shown
    bool printer = false;
    std::vector<int> paperFormats;
    std::vector<bool> paperResets;
    std::optional<LogFontRecord> fontAnswer;
    std::vector<std::optional<QString>> fontDialogStarts;
    struct Progress {
        QString text;
        int done, total;
    };
    std::vector<Progress> progress;
    int tileBarShows = 0;
    int paletteBarsRedrawn = 0;
};
