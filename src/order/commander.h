// The order form: the customer's details, and Send, which stores them in the document and the
// profile, saves the design with the order marker and uploads the saved file to the order
// server. The form stays open after a send; the order command saves again without the marker
// once it is closed.
#pragma once

#include "document/dialogs/dialog.h"
#include "document/document_records.h"
#include "platform/ftp/ftp_client.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

class CPavelorDoc;

// UI texts of the results of a send that failed.
constexpr int kTextOrderNoConnection = 962;
constexpr int kTextOrderTransferFailed = 963;
constexpr int kTextOrderSent = 960;
// The server offered TLS but its certificate did not verify: nothing was sent.
constexpr int kTextOrderNotVerified = 2800;
// The server refused the account's user name or password.
constexpr int kTextOrderLogInRefused = 3108;
// The connection broke off, or stalled, while the file was being sent.
constexpr int kTextOrderBrokenOff = 3109;
// The server offered TLS but the handshake failed: nothing was sent.
constexpr int kTextOrderNoSecureConnection = 3110;
// The server kept the whole temporary copy of an order (%1, its name) that the account may
// neither rename nor delete.
constexpr int kTextOrderCopyKept = 2431;
// Part of a file that failed (%1, its name) may remain on the server.
constexpr int kTextOrderPartLeft = 2432;
// The server refused the file, with its own reason.
constexpr int kTextOrderRefusedBecause = 3626;
// The user cancelled the send in its progress.
constexpr int kTextOrderCancelled = 3627;

// The message of a send that failed, by the cause the FTP client gives: the connection, the
// account, the certificate, the secure connection, a transfer that broke off, a send the user
// cancelled; a server that refused the file gets the transfer's message.
int OrderFailureText(FtpFailure failure);
// The lines that tell of the files an upload left on the server, one a file; empty for none.
QString LeftOnServerText(const std::vector<FtpLeftFile>& left);
// The message the user is shown for the client's failure: OrderFailureText's, or the server's
// own reason when it refused the file and gave one.
QString OrderFailureMessage(const FtpClient& client);

class CCommander : public CDialog {
  public:
    // The form of an order of the document (not owned).
    explicit CCommander(CPavelorDoc& document);

    // The customer's details the edits show; Send stores them.
    CustomerInfo details;

  protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    // Send.
    void OnOK() override;

  private:
    void Send();
    // The message, then any further lines.
    void Tell(const QString& message, const QString& more = QString());

    CPavelorDoc& document_;
    bool sending_ = false;
};

// True when the design's path is a file the user chose: opened, or saved under that name. A
// name only made from the picture or the new design the design came from is not: a file of
// that name may be another design, so the order never writes it unasked.
bool HasChosenFile(const CPavelorDoc& doc);

// The name an order is stored under on the server: "ddMMyy_HHmmss.pv2" of the local time.
QString OrderRemoteName(const QDateTime& localTime);

// The clock Send names its uploads by; tests set one (nullptr: the system's local time).
void SetOrderClock(std::function<QDateTime()> clock);

// The application's own profile key (the registry key, then the application title): the
// customer's details lie directly in it, as the recent-file list lies in its subkey.
inline const QString kCustomerSection = QStringLiteral("Narvek\\Pavelor\\Pavelor");

// Writes the customer's details to their profile keys, in CustomerInfo order, in the
// application's own key.
void WriteCustomerProfile(const CustomerInfo& details);
// Fills each empty detail from its profile key. A key the application's own key does not hold
// is looked for in the design settings' section, where earlier versions kept the details.
void FillCustomerFromProfile(CustomerInfo& details);
