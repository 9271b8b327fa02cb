// The progress of a print or preview job: pages done of pages in all, shown in a dialog whose
// Cancel ends the job, while the window goes on repainting.
#pragma once

#include <QElapsedTimer>

#include <memory>

class QProgressDialog;

class PrintProgress {
  public:
    virtual ~PrintProgress() = default;
    // Called before each page and once after the last with the pages done so far; false once
    // the user asked to cancel the job.
    virtual bool Pages(int done, int total) = 0;
};

// The dialog of a job of `total` pages, over the window that is active. It shows itself once
// the job has run for a moment; events are handled between pages a few dozen times a second,
// so the window repaints and Cancel is seen at the next page.
class PrintProgressDialog final : public PrintProgress {
  public:
    explicit PrintProgressDialog(int total);
    ~PrintProgressDialog() override;
    bool Pages(int done, int total) override;

  private:
    std::unique_ptr<QProgressDialog> dialog_;
    QElapsedTimer sinceEvents_;
};

// The progress of a job on this application: the dialog where the application has windows,
// none (nullptr) in a program without them.
std::unique_ptr<PrintProgress> MakePrintProgress(int total);

// The UI texts of the progress.
namespace PrintProgressTexts {
constexpr int kPagesDone = 3540;  // "%1 of %2 pages"
constexpr int kTitle = 3541;
}  // namespace PrintProgressTexts
