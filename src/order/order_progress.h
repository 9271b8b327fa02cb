// The progress of an order's connection and transfer as the user sees it. The call runs on a
// worker thread; the progress waits for it while the windows stay painted and the rest of the
// program takes no input, and its Cancel aborts the call (which then fails).
//
// Tests install a factory so that no window is needed, or let the real dialog run offscreen.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class FtpClient;
class FtpWorker;
class QWidget;

class OrderProgress {
  public:
    virtual ~OrderProgress() = default;
    // Returns once the worker's call is done. fileName: the file being sent; empty while the
    // client connects and logs in.
    virtual void Wait(FtpClient& client, const FtpWorker& worker, const QString& fileName) = 0;
};

// A modal QProgressDialog over parent, refreshed every 100 ms: the file, the bytes handed to the
// connection of its size and, once all are, that the server's confirmation is awaited (the
// bar's last step is left to it), and a Cancel button.
std::unique_ptr<OrderProgress> MakeOrderProgress(QWidget* parent);

using OrderProgressFactory = std::function<std::unique_ptr<OrderProgress>(QWidget* parent)>;
// Tests: the progress that MakeOrderProgress gives while installed; nullptr for the dialog.
void SetOrderProgressFactory(OrderProgressFactory factory);
