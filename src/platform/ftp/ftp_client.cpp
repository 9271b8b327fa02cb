#include "platform/ftp/ftp_client.h"

#include <QFile>

#include <curl/curl.h>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

#include <algorithm>
#include <initializer_list>
#include <mutex>

namespace {

CURL* Handle(void* h) { return static_cast<CURL*>(h); }

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// ftp://host:port/path, the host set alone so that it cannot carry a user, a port or a path.
bool BuildUrl(const FtpLogon& logon, const QString& path, std::string& url, QString& error) {
    CURLU* u = curl_url();
    if (!u) {
        error = QStringLiteral("out of memory");
        return false;
    }
    const QByteArray host = logon.host.toUtf8();
    const QByteArray port = QByteArray::number(logon.port);
    const QByteArray encodedPath = path.toUtf8();
    CURLUcode rc = curl_url_set(u, CURLUPART_SCHEME, "ftp", 0);
    if (!rc) rc = curl_url_set(u, CURLUPART_HOST, host.constData(), 0);
    if (!rc) rc = curl_url_set(u, CURLUPART_PORT, port.constData(), 0);
    if (!rc) rc = curl_url_set(u, CURLUPART_PATH, encodedPath.constData(), CURLU_URLENCODE);
    char* text = nullptr;
    if (!rc) rc = curl_url_get(u, CURLUPART_URL, &text, 0);
    if (!rc) url = text;
    curl_free(text);
    curl_url_cleanup(u);
    if (rc) {
        error = QStringLiteral("bad server address: %1").arg(QString::fromUtf8(curl_url_strerror(rc)));
        return false;
    }
    return true;
}

// libcurl 7.87.0 to 7.88.x open an active-mode data connection without TLS even when the
// session asked for a protected one (PROT P): the file would leave in the clear. With them a
// TLS session sends its files in passive mode.
bool ActiveModeLosesTls() {
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    return info && info->version_num >= 0x075700 && info->version_num < 0x080000;
}

// The failures of TLS itself: a certificate that does not verify, a CA file that cannot be
// read, a handshake that fails.
bool IsSecurityFailure(CURLcode rc) {
    switch (rc) {
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return true;
        default:
            return false;
    }
}

// The failures after which the server may answer nothing more (or should not be spoken to):
// no clean-up request follows them, nor a cancel.
bool LeavesServerUnreachable(CURLcode rc) {
    return rc == CURLE_OPERATION_TIMEDOUT || rc == CURLE_FTP_ACCEPT_TIMEOUT ||
           IsSecurityFailure(rc);
}

// The cause of a failed request, by libcurl's result and the step it failed at. A TLS failure
// of the log-in is the certificate's or the handshake's; once the log-in has verified the
// server, a TLS connection that fails during a transfer is a connection that broke off.
FtpFailure CauseOf(CURLcode rc, bool loggingIn, bool cancelled) {
    if (cancelled && (rc == CURLE_ABORTED_BY_CALLBACK || rc == CURLE_READ_ERROR))
        return FtpFailure::Cancelled;
    switch (rc) {
        case CURLE_URL_MALFORMAT:
            return FtpFailure::NoServer;
        case CURLE_LOGIN_DENIED:
            return FtpFailure::LogInRefused;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return FtpFailure::Certificate;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CIPHER:
            return loggingIn ? FtpFailure::Tls : FtpFailure::BrokenOff;
        case CURLE_UPLOAD_FAILED:
        case CURLE_REMOTE_ACCESS_DENIED:
        case CURLE_REMOTE_DISK_FULL:
        case CURLE_REMOTE_FILE_EXISTS:
        case CURLE_QUOTE_ERROR:
            return loggingIn ? FtpFailure::Connect : FtpFailure::Refused;
        case CURLE_READ_ERROR:
            return FtpFailure::LocalFile;
        default:
            // Not reached, not answered, gone or stalled.
            return loggingIn ? FtpFailure::Connect : FtpFailure::BrokenOff;
    }
}

// A name of a file in the current folder, fit to stand alone on a command line.
bool IsPlainFileName(const QString& name) {
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..")) return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f;
    });
}

// A curl_slist that frees itself.
struct CommandList {
    curl_slist* list = nullptr;
    CommandList(std::initializer_list<QString> commands) {
        for (const QString& c : commands) list = curl_slist_append(list, c.toUtf8().constData());
    }
    ~CommandList() { curl_slist_free_all(list); }
    CommandList(const CommandList&) = delete;
    CommandList& operator=(const CommandList&) = delete;
};

}  // namespace

// libcurl's callbacks, with access to the client.
struct FtpCallbacks {
    // Every reply line of the server: a refusal (4xx, 5xx) is kept as the server's reason.
    static size_t Reply(char* text, size_t size, size_t count, void* data) {
        const size_t length = size * count;
        auto* client = static_cast<FtpClient*>(data);
        const QString line = QString::fromUtf8(text, qsizetype(length)).trimmed();
        if (line.size() >= 4 && (line[0] == u'4' || line[0] == u'5') && line[1].isDigit() &&
            line[2].isDigit() && (line[3] == u' ' || line[3] == u'-')) {
            QString reason = line.left(3) + QLatin1Char(' ') + line.mid(4).trimmed();
            for (QChar& c : reason)
                if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = u' ';
            client->lastRefusal_ = reason.left(200);
        }
        return length;
    }

    static int Progress(void* data, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow) {
        auto* client = static_cast<FtpClient*>(data);
        if (!client->loggedIn_) {
            // Logging in: whether the control connection is protected, known once it is.
            curl_tlssessioninfo* info = nullptr;
            if (curl_easy_getinfo(Handle(client->handle_), CURLINFO_TLS_SSL_PTR, &info) ==
                    CURLE_OK &&
                info && info->internals)
                client->secure_ = true;
        }
        if (client->counting_) {
            if (ultotal > 0) client->total_ = int64_t(ultotal);
            client->done_ = int64_t(ulnow);
            if (client->callback_) client->callback_(client->Progress());
        }
        return client->cancel_ ? 1 : 0;
    }
};

namespace {

struct UploadSource {
    QFile* file;
    const std::atomic<bool>* cancel;
};

size_t ReadFile(char* buffer, size_t size, size_t count, void* data) {
    auto* source = static_cast<UploadSource*>(data);
    if (*source->cancel) return CURL_READFUNC_ABORT;
    const qint64 n = source->file->read(buffer, qint64(size * count));
    return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}

// Shuts the control connection down under libcurl, so that the QUIT of its clean-up fails at
// once instead of waiting for a reply.
void DropControlConnection(CURL* curl) {
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (curl_easy_getinfo(curl, CURLINFO_ACTIVESOCKET, &socket) != CURLE_OK ||
        socket == CURL_SOCKET_BAD)
        return;
#ifdef _WIN32
    shutdown(socket, SD_BOTH);
#else
    shutdown(socket, SHUT_RDWR);
#endif
}

// Whatever the server sends back stays out of the program's output.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

}  // namespace

FtpClient::FtpClient(FtpTimeouts timeouts) : timeouts_(timeouts) { InitCurlOnce(); }

FtpClient::~FtpClient() { LogOut(); }

QString FtpClient::LastError() const {
    std::lock_guard<std::mutex> lock(errorMutex_);
    return error_;
}

QString FtpClient::ServerRefusal() const {
    std::lock_guard<std::mutex> lock(errorMutex_);
    return refusal_;
}

void FtpClient::Fail(FtpFailure failure, const QString& text) {
    failure_ = failure;
    SetError(text);
}

void FtpClient::SetError(const QString& text) {
    QString scrubbed = text;
    // Replies of the server are quoted in libcurl's texts; none may show the password.
    if (!logon_.password.isEmpty()) scrubbed.replace(logon_.password, QStringLiteral("***"));
    std::lock_guard<std::mutex> lock(errorMutex_);
    error_ = scrubbed;
    // A new error, or none: the server's reason is the new failure's, if it has one.
    refusal_.clear();
}

bool FtpClient::LogIn(const FtpLogon& logon) {
    LogOut();
    cancel_ = false;
    done_ = 0;
    total_ = 0;
    secure_ = false;
    failure_ = FtpFailure::None;
    logon_ = logon;
    SetError(QString());
    if (logon.host.trimmed().isEmpty()) {
        Fail(FtpFailure::NoServer, QStringLiteral("no server host"));
        return false;
    }
    std::string url;
    QString error;
    if (!BuildUrl(logon, QStringLiteral("/"), url, error)) {
        Fail(FtpFailure::NoServer, error);
        return false;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        Fail(FtpFailure::Connect, QStringLiteral("libcurl could not start"));
        return false;
    }
    handle_ = curl;
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &FtpCallbacks::Reply);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(curl, CURLOPT_USERNAME, logon.user.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, logon.password.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(timeouts_.connect));
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(timeouts_.reply));
    curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, long(timeouts_.accept) * 1000L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(timeouts_.noProgress));
    // Explicit TLS when the server offers it (AUTH TLS before the user name), the data
    // protected too (PROT P); plain FTP only with a server that refuses AUTH. The certificate
    // must verify, for the host as named; a failed handshake fails the log-in.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!logon.caFile.isEmpty()) {
        // Only the account's own authorities: the system's are not consulted.
        curl_easy_setopt(curl, CURLOPT_CAINFO, QFile::encodeName(logon.caFile).constData());
        curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    }
    curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &FtpCallbacks::Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    loggedIn_ = Perform("log-in", Step::LogIn);
    if (!loggedIn_) LogOut();
    return loggedIn_;
}

QString FtpClient::TemporaryName(const QString& remoteName) {
    return remoteName + QStringLiteral(".part");
}

bool FtpClient::Upload(const QString& localPath, const QString& remoteName) {
    done_ = 0;
    total_ = 0;
    failure_ = FtpFailure::None;
    left_.clear();
    SetError(QString());
    if (!loggedIn_) {
        Fail(FtpFailure::Connect, QStringLiteral("upload: not logged in"));
        return false;
    }
    // The name goes into commands of its own (RNFR, RNTO, DELE): a plain name, one line.
    if (!IsPlainFileName(remoteName)) {
        Fail(FtpFailure::LocalFile,
             QStringLiteral("upload: not a plain file name: %1").arg(remoteName));
        return false;
    }
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(FtpFailure::LocalFile,
             QStringLiteral("upload: cannot read %1: %2").arg(localPath, file.errorString()));
        return false;
    }
    if (!storeOnly_) {
        // Once the server has confirmed the whole file, it takes its name.
        const QString temporary = TemporaryName(remoteName);
        const CommandList rename{QStringLiteral("RNFR ") + temporary,
                                 QStringLiteral("RNTO ") + remoteName};
        if (Store(file, temporary, rename.list)) return true;
        if (CURLcode(lastCode_) != CURLE_QUOTE_ERROR || cancel_) {
            DeleteAfterFailure(temporary);
            return false;
        }
        // The server has the whole file but refused to rename it: an account that may store
        // and not rename. Its files go to their own names from now on; the temporary file
        // goes where the account may delete it, else the server keeps it.
        storeOnly_ = true;
        if (!Delete(temporary)) left_.push_back({temporary, true});
    }
    if (!file.seek(0)) {
        Fail(FtpFailure::LocalFile,
             QStringLiteral("upload: cannot read %1: %2").arg(localPath, file.errorString()));
        return false;
    }
    if (!Store(file, remoteName, nullptr)) {
        DeleteAfterFailure(remoteName);
        return false;
    }
    failure_ = FtpFailure::None;
    SetError(QString());
    return true;
}

bool FtpClient::Store(QFile& file, const QString& name, curl_slist* after) {
    std::string url;
    QString error;
    if (!BuildUrl(logon_, QStringLiteral("/") + name, url, error)) {
        Fail(FtpFailure::NoServer, error);
        return false;
    }
    done_ = 0;
    total_ = file.size();
    UploadSource source{&file, &cancel_};
    CURL* curl = Handle(handle_);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_APPEND, 0L);
    curl_easy_setopt(curl, CURLOPT_RESUME_FROM_LARGE, curl_off_t(0));
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &ReadFile);
    curl_easy_setopt(curl, CURLOPT_READDATA, &source);
    curl_easy_setopt(curl, CURLOPT_POSTQUOTE, after);
    const bool passive = secure_ && ActiveModeLosesTls();
    curl_easy_setopt(curl, CURLOPT_FTPPORT, passive ? nullptr : "-");
    counting_ = true;
    const bool ok = Perform("upload", Step::Upload);
    counting_ = false;
    curl_easy_setopt(curl, CURLOPT_POSTQUOTE, nullptr);
    curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(curl, CURLOPT_READDATA, nullptr);
    return ok;
}

void FtpClient::DeleteAfterFailure(const QString& name) {
    // A server that got no byte of the file made none; one that got some may keep them.
    const bool mayHoldPart = done_ > 0;
    const bool deleted = !cancel_ && !LeavesServerUnreachable(CURLcode(lastCode_)) && Delete(name);
    if (mayHoldPart && !deleted) left_.push_back({name, false});
}

bool FtpClient::Delete(const QString& name) {
    std::string url;
    QString error;
    if (!BuildUrl(logon_, QStringLiteral("/"), url, error)) return false;
    const CommandList remove{QStringLiteral("DELE ") + name};
    CURL* curl = Handle(handle_);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_QUOTE, remove.list);
    // However the server behaves now, the failure is not reported any later than this.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(timeouts_.reply));
    // Its own outcome is not the upload's: the failure stays as recorded.
    const bool deleted = curl_easy_perform(curl) == CURLE_OK;
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 0L);
    curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
    return deleted;
}

void FtpClient::LogOut() {
    if (handle_) {
        // After a cancel the server may be stuck on the abandoned transfer and answer nothing:
        // the connection is closed without a QUIT. Else the clean-up sends QUIT.
        if (cancel_) DropControlConnection(Handle(handle_));
        curl_easy_cleanup(Handle(handle_));
    }
    handle_ = nullptr;
    loggedIn_ = false;
}

bool FtpClient::Perform(const char* what, Step step) {
    if (cancel_) {
        Fail(FtpFailure::Cancelled, QStringLiteral("%1: cancelled").arg(what));
        return false;
    }
    errorBuffer_[0] = 0;
    lastRefusal_.clear();
    const CURLcode rc = curl_easy_perform(Handle(handle_));
    lastCode_ = int(rc);
    if (rc == CURLE_OK) return true;
    const FtpFailure cause = CauseOf(rc, step == Step::LogIn, cancel_);
    QString text = QStringLiteral("%1: %2").arg(what, QString::fromUtf8(curl_easy_strerror(rc)));
    if (errorBuffer_[0]) text += QStringLiteral(" (%1)").arg(QString::fromUtf8(errorBuffer_));
    if (cause == FtpFailure::Cancelled) text = QStringLiteral("%1: cancelled").arg(what);
    Fail(cause, text);
    if (cause == FtpFailure::Refused) {
        QString reason = lastRefusal_;
        if (!logon_.password.isEmpty()) reason.replace(logon_.password, QStringLiteral("***"));
        std::lock_guard<std::mutex> lock(errorMutex_);
        refusal_ = reason;
    }
    return false;
}

FtpWorker::FtpWorker(std::function<bool()> call)
    : thread_([this, call = std::move(call)] {
          result_ = call();
          done_ = true;
      }) {}

FtpWorker::~FtpWorker() {
    if (thread_.joinable()) thread_.join();
}

bool FtpWorker::Wait() {
    if (thread_.joinable()) thread_.join();
    return result_;
}
