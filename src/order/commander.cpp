/*
 * Runs the order form, a dialog whose eight edits exchange the customer's details and whose OK
 * sends the design to the order server. Send stores the details in the document and the profile,
 * saves the design and reads the order account. It then logs in and uploads on worker threads
 * while a progress waits on each. It ends with one message box giving the result and any files
 * left on the server. The helpers map FTP failures to UI text ids and name uploads by a clock that
 * tests may replace.
 */
#include "order/commander.h"

#include "document/dialogs/message_box.h"
#include "document/pavelor_doc.h"
#include "document/report/text_report.h"
#include "model/text/text_table.h"
#include "order/order_account.h"
#include "order/order_progress.h"
#include "platform/ftp/ftp_client.h"
#include "platform/profile.h"

#include <QDialog>
#include <QFileInfo>
#include <QStringList>

#include <array>
#include <memory>

namespace {

constexpr int kEditName = 1162;
constexpr int kEditFirstName = 1163;
constexpr int kEditAddress = 1164;
constexpr int kEditEmail = 1165;
constexpr int kEditPostCode = 1166;
constexpr int kEditCountry = 1167;
constexpr int kEditTelephone = 1168;
constexpr int kEditCity = 1169;
constexpr int kIntroduction = 961;

const DialogTemplate kTemplate{
    223,
    281,
    201,
    {
        {kEditFirstName, ControlKind::Edit, 68, 8, 205, 13},
        {kEditName, ControlKind::Edit, 68, 27, 205, 13},
        {kEditAddress, ControlKind::Edit, 68, 46, 205, 13},
        {kEditPostCode, ControlKind::Edit, 68, 65, 50, 13},
        {kEditCity, ControlKind::Edit, 163, 65, 110, 13},
        {kEditCountry, ControlKind::Edit, 68, 84, 205, 13},
        {kEditTelephone, ControlKind::Edit, 68, 103, 205, 13},
        {kEditEmail, ControlKind::Edit, 68, 122, 205, 13},
        {IDOK, ControlKind::Button, 80, 178, 55, 15, "Envoyer", kStyleDefault},
        {IDCANCEL, ControlKind::Button, 146, 178, 55, 15, "Cancel"},
        {952, ControlKind::Static, 8, 29, 58, 10, "Nom :"},
        {953, ControlKind::Static, 8, 10, 58, 10, "Prénom :"},
        {954, ControlKind::Static, 8, 48, 58, 10, "Adresse : "},
        {955, ControlKind::Static, 8, 67, 58, 10, "Code Postal : "},
        {956, ControlKind::Static, 124, 67, 37, 10, "Ville : "},
        {957, ControlKind::Static, 8, 86, 58, 10, "Pays : "},
        {958, ControlKind::Static, 8, 105, 58, 10, "Tél : "},
        {959, ControlKind::Static, 8, 124, 58, 10, "Email : "},
        {kIntroduction, ControlKind::Static, 8, 145, 265, 26,
         "Cliquez pour envoyer votre pavelor à notre serveur afin d'obtenir un devis gratuit "
         "pour sa fabrication. Vous devez être connecté à internet."},
    }};

// Empty until SetOrderClock installs one; Send then uses the current local time.
std::function<QDateTime()>& Clock() {
    static std::function<QDateTime()> clock;
    return clock;
}

// The profile keys, in CustomerInfo order.
const std::array<QString, 8>& CustomerKeys() {
    static const std::array<QString, 8> keys{
        QStringLiteral("nom"),   QStringLiteral("prenom"), QStringLiteral("adresse"),
        QStringLiteral("codepostal"), QStringLiteral("ville"), QStringLiteral("pays"),
        QStringLiteral("telephone"), QStringLiteral("email")};
    return keys;
}

// Saves the design to its own file, or as Save As does; the file the user chose is then the
// design's name, as if it had been opened.
bool SaveOrderedDesign(CPavelorDoc& doc) {
    if (HasChosenFile(doc)) return doc.DoSave(doc.path, true);
    if (!doc.OnFileSaveAs()) return false;
    // After Save As, the file the user chose becomes the design's name, no longer waiting to be
    // confirmed.
    doc.documentName = doc.path;
    doc.nameNeedsConfirming = 0;
    return true;
}

template <class Info, class Visit>
void ForEachDetail(Info& info, Visit&& visit) {
    // The pointers must keep the order of CustomerKeys, because the index pairs each field with
    // its key. Info may be const or not, so one walk serves both reading and writing the profile.
    std::array fields{&info.name,    &info.firstName, &info.address,   &info.postCode,
                      &info.city,    &info.country,   &info.telephone, &info.email};
    for (size_t i = 0; i < fields.size(); ++i) visit(CustomerKeys()[i], *fields[i]);
}

}  // namespace

// Refused, LocalFile and None all fall through to the general transfer-failed text.
int OrderFailureText(FtpFailure failure) {
    switch (failure) {
        case FtpFailure::NoServer:
        case FtpFailure::Connect:
            return kTextOrderNoConnection;
        case FtpFailure::LogInRefused:
            return kTextOrderLogInRefused;
        case FtpFailure::Certificate:
            return kTextOrderNotVerified;
        case FtpFailure::Tls:
            return kTextOrderNoSecureConnection;
        case FtpFailure::BrokenOff:
            return kTextOrderBrokenOff;
        case FtpFailure::Cancelled:
            return kTextOrderCancelled;
        case FtpFailure::None:
        case FtpFailure::Refused:
        case FtpFailure::LocalFile:
            break;
    }
    return kTextOrderTransferFailed;
}

QString LeftOnServerText(const std::vector<FtpLeftFile>& left) {
    QStringList lines;
    for (const FtpLeftFile& file : left)
        lines.append(LoadText(file.whole ? kTextOrderCopyKept : kTextOrderPartLeft).arg(file.name));
    return lines.join(QLatin1Char('\n'));
}

QString OrderFailureMessage(const FtpClient& client) {
    const QString reason = client.ServerRefusal();
    // A refusal that gave no reason is treated like any other failure and gets the text
    // OrderFailureText chooses.
    if (client.Failure() == FtpFailure::Refused && !reason.isEmpty())
        return LoadText(kTextOrderRefusedBecause).arg(reason);
    return LoadText(OrderFailureText(client.Failure()));
}

QString OrderRemoteName(const QDateTime& localTime) {
    // Day, month, two-digit year, then 24-hour time to the second; two sends within the same
    // second get the same name.
    return localTime.toString(QStringLiteral("ddMMyy_HHmmss")) + QStringLiteral(".pv2");
}

void SetOrderClock(std::function<QDateTime()> clock) {
    Clock() = std::move(clock);
}

void WriteCustomerProfile(const CustomerInfo& details) {
    Profile& profile = CurrentProfile();
    ForEachDetail(details, [&](const QString& key, const QString& value) {
        profile.SetString(kCustomerSection, key, value);
    });
}

void FillCustomerFromProfile(CustomerInfo& details) {
    const Profile& profile = CurrentProfile();
    ForEachDetail(details, [&](const QString& key, QString& value) {
        if (!value.isEmpty()) return;
        // A key present in the application's own key wins even when its value is empty. Only a key
        // absent there falls back to the design settings' section.
        const bool stored = profile.Value(kCustomerSection, key).has_value();
        value = profile.GetString(stored ? kCustomerSection : kDocumentSettingsSection, key,
                                  QString());
    });
}

bool HasChosenFile(const CPavelorDoc& doc) {
    return HasFileOfItsOwn(doc);
}

CCommander::CCommander(CPavelorDoc& document) : CDialog(kTemplate), document_(document) {}

void CCommander::DoDataExchange(CDataExchange& dx) {
    dx.Text(kEditName, details.name);
    dx.Text(kEditFirstName, details.firstName);
    dx.Text(kEditAddress, details.address);
    dx.Text(kEditPostCode, details.postCode);
    dx.Text(kEditCity, details.city);
    dx.Text(kEditCountry, details.country);
    dx.Text(kEditTelephone, details.telephone);
    dx.Text(kEditEmail, details.email);
}

bool CCommander::OnInitDialog() {
    // Pairs of control id and text id: OK takes text 951, Cancel takes 2, and each label and the
    // introduction take the text with their own id.
    SetTexts({{IDOK, 951},
              {IDCANCEL, 2},
              {952, 952},
              {953, 953},
              {954, 954},
              {955, 955},
              {956, 956},
              {957, 957},
              {958, 958},
              {959, 959},
              {kIntroduction, kIntroduction}});
    CDialog::OnInitDialog();
    return true;
}

void CCommander::OnOK() {
    // The progress of a send is modal; this also refuses a Send that arrives while one runs.
    if (sending_ || !UpdateData(true)) return;
    // Every early return lies inside Send, so sending_ is cleared after each attempt.
    sending_ = true;
    Send();
    sending_ = false;
}

void CCommander::Tell(const QString& message, const QString& more) {
    CDlgMessageBox box;
    box.message = message;
    if (!more.isEmpty()) box.message += QStringLiteral("\n\n") + more;
    box.buttons = CDlgMessageBox::Buttons::Ok;
    box.DoModal();
}

void CCommander::Send() {
    CPavelorDoc& doc = document_;
    // The details and the order marker go into the document before the save, so the saved file
    // carries them.
    doc.customer = details;
    doc.orderMarker = kOrderMarker;
    WriteCustomerProfile(doc.customer);
    // A save that failed was reported; sending what is on disk would send a stale design.
    if (!SaveOrderedDesign(doc)) return;
    const QString localPath = doc.path;
    const QString remoteName =
        OrderRemoteName(Clock() ? Clock()() : QDateTime::currentDateTime());
    // Read at each Send: an account corrected in its file is used at once.
    const FtpLogon logon = ReadOrderAccount();
    // An account without a host is reported as no connection before any progress is shown.
    if (logon.host.isEmpty()) {
        Tell(LoadText(kTextOrderNoConnection));
        return;
    }

    FtpClient client;
    std::unique_ptr<OrderProgress> progress = MakeOrderProgress(Window());
    bool loggedIn = false;
    {
        // LogIn runs on the worker while the progress waits on the client and the worker.
        // worker.Wait gives LogIn's result, and the worker leaves scope before that result is
        // used.
        FtpWorker worker([&] { return client.LogIn(logon); });
        progress->Wait(client, worker, QString());
        loggedIn = worker.Wait();
    }
    if (!loggedIn) {
        // The progress is closed before the message box, so the two are never shown together.
        progress.reset();
        Tell(OrderFailureMessage(client));
        return;
    }
    bool uploaded = false;
    client.SetStoreOnly(IsStoreOnlyAccount(logon));
    {
        FtpWorker worker([&] {
            const bool ok = client.Upload(localPath, remoteName);
            // The log-out runs whether or not the upload succeeded, and the result is the upload's
            // alone.
            client.LogOut();
            return ok;
        });
        progress->Wait(client, worker, QFileInfo(localPath).fileName());
        uploaded = worker.Wait();
    }
    progress.reset();
    // The client's store-only state after the upload decides whether the account is remembered as
    // store-only, even when the upload failed.
    if (client.StoreOnly()) RememberStoreOnlyAccount(logon);
    // Files left on the server are listed after the result, on success and failure alike.
    const QString left = LeftOnServerText(client.LeftOnServer());
    Tell(uploaded ? LoadText(kTextOrderSent) : OrderFailureMessage(client), left);
}
