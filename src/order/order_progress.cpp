/*
 * Shows the progress of an order's FTP call in a modal QProgressDialog, or in whatever a
 * test-installed factory makes instead. Wait runs a local event loop driven by a 100 ms timer.
 * Each tick polls the worker and, once a file is named, the client's byte counts, and it quits the
 * loop when the worker is done. Cancel marks the wait cancelled, asks the client to cancel and
 * keeps the dialog up until the worker finishes.
 */
#include "order/order_progress.h"

#include "model/text/text_table.h"
#include "platform/ftp/ftp_client.h"

#include <QEventLoop>
#include <QLocale>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kTextCaption = 2420;
constexpr int kTextConnecting = 2421;
constexpr int kTextSending = 2422;
constexpr int kTextBytes = 2423;
constexpr int kTextCancelling = 2424;
constexpr int kTextAwaitingConfirmation = 2430;
constexpr int kRefreshMs = 100;
constexpr int kSteps = 1000;  // the bar's range: sizes above 2 GB do not fit an int

// Empty until a test installs one; an empty factory means the dialog.
OrderProgressFactory& Factory() {
    static OrderProgressFactory factory;
    return factory;
}

class DialogProgress final : public OrderProgress {
  public:
    explicit DialogProgress(QWidget* parent) : dialog_(parent) {
        dialog_.setWindowModality(Qt::ApplicationModal);
        dialog_.setWindowTitle(LoadText(kTextCaption));
        dialog_.setCancelButtonText(LoadText(2));
        // The dialog stays open and keeps its value whatever the bar reaches; only Wait decides
        // when it ends.
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
        dialog_.setMinimumDuration(0);
        dialog_.setMinimumWidth(360);
    }

    void Wait(FtpClient& client, const FtpWorker& worker, const QString& fileName) override {
        QEventLoop loop;
        QTimer timer;
        bool cancelled = false;
        const auto refresh = [&] {
            if (worker.Done()) {
                loop.quit();
                return;
            }
            // After a cancel, the label keeps its cancelling text rather than being overwritten.
            if (cancelled) return;
            if (fileName.isEmpty()) {
                dialog_.setRange(0, 0);
                dialog_.setLabelText(LoadText(kTextConnecting));
                return;
            }
            // The bytes handed to the connection, which the server acknowledges only once it
            // has them all: the bar keeps its last step for the server's confirmation.
            const FtpProgress p = client.Progress();
            const QLocale locale;
            const bool allHanded = p.total > 0 && p.done >= p.total;
            dialog_.setRange(0, kSteps);
            // With 500 of 2000 handed, the bar shows 500 * 999 / 2000 = 249 of 1000. All handed
            // gives 999.
            dialog_.setValue(p.total > 0 ? int(std::min(p.done, p.total) * (kSteps - 1) / p.total)
                                         : 0);
            QString text =
                LoadText(kTextSending).arg(fileName) + QStringLiteral("\n") +
                LoadText(kTextBytes)
                    .arg(locale.toString(qlonglong(p.done)), locale.toString(qlonglong(p.total)));
            if (allHanded) text += QStringLiteral("\n") + LoadText(kTextAwaitingConfirmation);
            dialog_.setLabelText(text);
        };
        const QMetaObject::Connection onCancel =
            QObject::connect(&dialog_, &QProgressDialog::canceled, [&] {
                cancelled = true;
                client.Cancel();
                dialog_.setLabelText(LoadText(kTextCancelling));
                dialog_.show();  // stays until the worker has given up
            });
        QObject::connect(&timer, &QTimer::timeout, refresh);
        refresh();
        dialog_.show();
        timer.start(kRefreshMs);
        // A quit issued before exec has no effect, so the loop is entered only while the worker is
        // still busy.
        if (!worker.Done()) loop.exec();
        timer.stop();
        // The slot captures this call's locals by reference, and the dialog outlives the call.
        QObject::disconnect(onCancel);
    }

  private:
    QProgressDialog dialog_;
};

}  // namespace

std::unique_ptr<OrderProgress> MakeOrderProgress(QWidget* parent) {
    if (Factory()) return Factory()(parent);
    return std::make_unique<DialogProgress>(parent);
}

void SetOrderProgressFactory(OrderProgressFactory factory) {
    Factory() = std::move(factory);
}
