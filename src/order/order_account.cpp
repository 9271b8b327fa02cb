/*
 * Reads the order server's log-on from a Profile: by default a read-only store over an INI file in
 * the generic config location, opened anew at each call, or a store that a test installs.
 * Alongside, it keeps a set of accounts for the whole run, keyed by lower-cased host, port and
 * user, which callers fill, query and clear.
 */
#include "order/order_account.h"

#include "platform/profile.h"

#include <QSettings>
#include <QStandardPaths>

#include <set>
#include <tuple>

namespace {

// Not owned. While it is null, each reading opens the settings file itself.
const Profile* installedStore = nullptr;

using AccountKey = std::tuple<QString, int, QString>;

std::set<AccountKey>& StoreOnlyAccounts() {
    static std::set<AccountKey> accounts;
    return accounts;
}

// Only the host is folded to lower case. "Host" and "host" with port 21 and the same user give one
// key; a differing user or port gives two.
AccountKey KeyOf(const FtpLogon& logon) {
    return {logon.host.toLower(), logon.port, logon.user};
}

// A profile over the account's own settings file. It is never written to, so QSettings never
// rewrites the file.
class ReadOnlyStore final : public Profile {
  public:
    ReadOnlyStore()
        : settings_(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                        QStringLiteral("/Narvek/PavelorOrder.ini"),
                    QSettings::IniFormat) {}
    // The section is ignored and the key is read at the file's top level. An absent key yields
    // nullopt rather than an empty value.
    std::optional<QVariant> Value(const QString&, const QString& key) const override {
        if (!settings_.contains(key)) return std::nullopt;
        return settings_.value(key);
    }
    void SetValue(const QString&, const QString&, const QVariant&) override {}

  private:
    QSettings settings_;
};

}  // namespace

FtpLogon ReadOrderAccount(const Profile& store) {
    FtpLogon logon;
    logon.host = store.GetString(kOrderAccountSection, QStringLiteral("host"), QString()).trimmed();
    logon.port = store.GetInt(kOrderAccountSection, QStringLiteral("port"), 21);
    logon.user = store.GetString(kOrderAccountSection, QStringLiteral("user"), QString());
    logon.password = store.GetString(kOrderAccountSection, QStringLiteral("password"), QString());
    logon.caFile =
        store.GetString(kOrderAccountSection, QStringLiteral("cafile"), QString()).trimmed();
    return logon;
}

FtpLogon ReadOrderAccount() {
    if (installedStore) return ReadOrderAccount(*installedStore);
    // A store of its own for each reading, so that the file is read as it is now.
    const ReadOnlyStore store;
    return ReadOrderAccount(store);
}

void SetOrderAccountStore(const Profile* store) {
    installedStore = store;
}

bool IsStoreOnlyAccount(const FtpLogon& logon) {
    return StoreOnlyAccounts().count(KeyOf(logon)) != 0;
}

void RememberStoreOnlyAccount(const FtpLogon& logon) {
    StoreOnlyAccounts().insert(KeyOf(logon));
}

void ForgetStoreOnlyAccounts() {
    StoreOnlyAccounts().clear();
}
