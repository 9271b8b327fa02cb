#include "view/print/print_progress.h"

#include "model/text/text_table.h"

#include <QApplication>
#include <QProgressDialog>

#include <algorithm>

namespace {

// How often the events are handled while pages are drawn: often enough for the window to
// repaint and for Cancel to end the job at once, seldom enough to cost nothing per page.
constexpr int kEventIntervalMs = 30;
// A job shorter than this shows no dialog.
constexpr int kShowAfterMs = 300;

QString PagesDoneText(int done, int total) {
    return LoadText(PrintProgressTexts::kPagesDone).arg(done).arg(total);
}

}  // namespace

PrintProgressDialog::PrintProgressDialog(int total) {
    dialog_ = std::make_unique<QProgressDialog>(PagesDoneText(0, total), LoadText(2), 0,
                                                std::max(total, 1), QApplication::activeWindow());
    dialog_->setWindowTitle(LoadText(PrintProgressTexts::kTitle));
    // The design may not change under the job: the other windows take no input meanwhile.
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(kShowAfterMs);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setValue(0);
    sinceEvents_.start();
}

PrintProgressDialog::~PrintProgressDialog() = default;

bool PrintProgressDialog::Pages(int done, int total) {
    if (done < total && sinceEvents_.elapsed() < kEventIntervalMs) return !dialog_->wasCanceled();
    sinceEvents_.restart();
    dialog_->setLabelText(PagesDoneText(done, total));
    // Once shown, the modal dialog handles the events in setValue; before, they are handled
    // here (the dialog's own timer shows it): the window repaints, Cancel is pressed.
    dialog_->setValue(std::min(done, dialog_->maximum()));
    if (!dialog_->isVisible()) QCoreApplication::processEvents();
    return !dialog_->wasCanceled();
}

std::unique_ptr<PrintProgress> MakePrintProgress(int total) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    return std::make_unique<PrintProgressDialog>(total);
}
