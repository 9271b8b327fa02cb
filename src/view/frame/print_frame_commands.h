// The main window's print commands: Print (57607), Print preview (57609), Print set-up (57606)
// and print without the dialog (57608), sharing one printer so that what the set-up chose holds
// for the next job.
#pragma once

#include <memory>

class CMainFrame;
class CPavelorDoc;
class PrintDialogs;
class QPrinter;

class FramePrinting {
  public:
    explicit FramePrinting(std::unique_ptr<PrintDialogs> dialogs);
    ~FramePrinting();
    // The printer of every print command, made at its first use.
    QPrinter& Printer();
    PrintDialogs& Dialogs() { return *dialogs_; }

  private:
    std::unique_ptr<PrintDialogs> dialogs_;
    std::unique_ptr<QPrinter> printer_;
};

// Binds the print commands to the frame with the given dialogs (Qt's when null). The result is
// the printing the handlers share.
std::shared_ptr<FramePrinting> BindPrintCommands(CMainFrame& frame, CPavelorDoc& doc,
                                                 std::unique_ptr<PrintDialogs> dialogs);
// The same with Qt's dialogs.
void BindPrintCommands(CMainFrame& frame, CPavelorDoc& doc);
