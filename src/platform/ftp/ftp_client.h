// The FTP upload of an order: one libcurl handle that logs in, stores one file on that same
// connection (binary, active mode, from byte 0) and logs out (QUIT). A call blocks its thread;
// run it on a worker (FtpWorker) and watch Progress() from the user-interface thread, where
// Cancel() aborts a running transfer.
//
// The session is protected by explicit TLS (AUTH TLS, then PROT P for the data) whenever the
// server offers it, with the server's certificate verified; a server that offers no TLS is
// spoken to in plain FTP. A TLS handshake that fails ends the session: nothing is then sent
// in the clear. With the libcurl versions whose active mode would leave the data connection
// of a TLS session unprotected (7.87 and 7.88), such a session stores in passive mode.
#pragma once

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The account of the server. The password goes to libcurl as an option only, never into a
// URL, a log or an error text.
struct FtpLogon {
    QString host;  // a host name or address, nothing else
    int port = 21;
    QString user;
    QString password;
    // The certificates (PEM) the server's certificate must chain to; empty: the system's.
    QString caFile;
};

// Each limit in seconds; none limits the whole transfer.
struct FtpTimeouts {
    int connect = 30;   // to open the control connection
    int reply = 30;     // for each reply of the server
    int accept = 30;    // for the server to open the data connection (active mode)
    int noProgress = 30;  // without a byte moving
};

// The bytes of the file being stored that were handed to the connection so far, of its size.
// The server acknowledges none of them before it confirms the whole file: the bytes handed may
// still lie in the buffers of either side.
struct FtpProgress {
    int64_t done = 0;
    int64_t total = 0;
};

// A file an upload left on the server beside the one under the remote name, which it could
// not delete: a whole copy under the temporary name, or part of the file after a failure.
struct FtpLeftFile {
    QString name;
    bool whole = false;
};

// What made the last call fail, from libcurl's result and the step the session had reached.
enum class FtpFailure {
    None,
    NoServer,      // no host, or one that is more than a host name or address
    Connect,       // the server could not be reached, or did not answer as an FTP server
    LogInRefused,  // the server refused the user name or the password
    Certificate,   // the server's certificate did not verify, or the CA file could not be read
    Tls,           // the TLS handshake of the log-in failed (before the user name was sent)
    Refused,       // the server refused to store the file (no right to, no room left)
    BrokenOff,     // the connection broke off, or stalled, during the transfer
    Cancelled,
    LocalFile,  // the file to send could not be read, or its name is not a plain one
};

class QFile;
struct curl_slist;

class FtpClient {
  public:
    explicit FtpClient(FtpTimeouts timeouts = FtpTimeouts());
    // Logs out.
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    // Connects and logs in (a request on the root without body). False for an empty or
    // malformed host and when the server cannot be reached or refuses the account. Clears a
    // cancel from before.
    bool LogIn(const FtpLogon& logon);
    // Stores the local file under the remote name (a plain file name) in the server's current
    // folder, on the connection of the log-in. The file travels under a temporary name (the
    // remote name with ".part" added) and takes the remote name only once the server has
    // confirmed it whole, so that nothing incomplete ever stands under the remote name. An
    // account that may store but not rename (a drop box) refuses the renaming: the temporary
    // file is then deleted where the account may delete, the file stored again under the
    // remote name itself, and the client is store-only from then on. A store-only client
    // stores under the remote name at once. After a failure the file of the failed transfer is
    // deleted where the server still answers. True only when the server confirmed the whole
    // file under the remote name.
    bool Upload(const QString& localPath, const QString& remoteName);
    // Whether files go to their remote name at once: an account known to refuse renaming,
    // which would keep a second whole copy of every file under its temporary name.
    void SetStoreOnly(bool storeOnly) { storeOnly_ = storeOnly; }
    bool StoreOnly() const { return storeOnly_; }
    // The files the last Upload left on the server beside the remote name's: the temporary
    // copy of an account that refused both the renaming and its deletion, and what a failed
    // transfer may have left that could not be deleted.
    const std::vector<FtpLeftFile>& LeftOnServer() const { return left_; }
    // The name a file stands under on the server while Upload sends it.
    static QString TemporaryName(const QString& remoteName);
    // Ends the session (QUIT) and closes the connection; after a cancel it closes the
    // connection without QUIT, as the server may not answer any more.
    void LogOut();

    // From any thread: a running or later transfer of this session fails at once.
    void Cancel() { cancel_ = true; }
    bool Cancelled() const { return cancel_; }
    // From any thread: bytes sent of the file being stored.
    FtpProgress Progress() const { return {done_.load(), total_.load()}; }
    // Called on the transferring thread whenever libcurl reports progress.
    void SetProgressCallback(std::function<void(FtpProgress)> callback) {
        callback_ = std::move(callback);
    }
    // What went wrong in the last call, for logs; it never holds the password.
    QString LastError() const;
    // The server's own words when it refused the last call: its last reply of refusal (a
    // 4xx or 5xx line such as "550 No space left on device."), one line without the code's
    // continuation marks, at most 200 characters, never the password. Empty when the call
    // did not fail on a refusal of the server.
    QString ServerRefusal() const;
    // Why the last call failed (None after a success).
    FtpFailure Failure() const { return failure_; }
    // The last call failed on TLS: the server's certificate did not verify (or the CA file
    // could not be read), or the handshake of the log-in failed. Nothing was sent after it.
    bool SecurityFailed() const {
        return failure_ == FtpFailure::Certificate || failure_ == FtpFailure::Tls;
    }
    bool LoggedIn() const { return loggedIn_; }
    // The logged-in session's control connection is protected by TLS.
    bool Secure() const { return secure_; }

  private:
    friend struct FtpCallbacks;

    enum class Step { LogIn, Upload };
    // Runs the request set up on the handle; records the error and its cause when it fails.
    bool Perform(const char* what, Step step);
    void SetError(const QString& text);
    void Fail(FtpFailure failure, const QString& text);
    // Stores the open file under a name; true once the server confirmed it whole and, when
    // given, the commands after it (the renaming) succeeded.
    bool Store(QFile& file, const QString& name, curl_slist* after);
    // After a failed upload: deletes the file it left, unless the failure leaves a server that
    // may not answer (a cancel, a time-out) or one that is not to be trusted. What may remain
    // of a file the server got bytes of is noted as left on the server.
    void DeleteAfterFailure(const QString& name);
    // Deletes a file; true when the server confirmed it. The failure recorded stays as it was.
    bool Delete(const QString& name);

    FtpTimeouts timeouts_;
    void* handle_ = nullptr;  // CURL*
    bool loggedIn_ = false;
    bool secure_ = false;
    FtpFailure failure_ = FtpFailure::None;
    bool counting_ = false;  // the progress callback counts the bytes of a file being stored
    bool storeOnly_ = false;
    std::vector<FtpLeftFile> left_;
    int lastCode_ = 0;  // the CURLcode of the last request
    FtpLogon logon_;
    std::atomic<bool> cancel_{false};
    std::atomic<int64_t> done_{0};
    std::atomic<int64_t> total_{0};
    std::function<void(FtpProgress)> callback_;
    mutable std::mutex errorMutex_;
    QString error_;
    QString refusal_;      // ServerRefusal
    QString lastRefusal_;  // the last reply of refusal of the request running

    char errorBuffer_[256] = {};
};

// Runs one call on a thread of its own; the caller polls Done() (from a timer, say) and takes
// the call's result from Wait(). Destroying it waits for the call, so a worker must go before
// the client its call uses.
class FtpWorker {
  public:
    explicit FtpWorker(std::function<bool()> call);
    ~FtpWorker();
    FtpWorker(const FtpWorker&) = delete;
    FtpWorker& operator=(const FtpWorker&) = delete;

    bool Done() const { return done_; }
    bool Wait();

  private:
    std::atomic<bool> done_{false};
    bool result_ = false;
    std::thread thread_;
};
