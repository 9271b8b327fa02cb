// The account of the order server. Host, user and password are settings of their own store,
// "Narvek\PavelorOrder", which the program only reads: nothing it writes ever holds them, and
// none of them has a built-in value. An empty host means no order server is set up.
#pragma once

#include "platform/ftp/ftp_client.h"

class Profile;

// The store's section and keys.
inline const QString kOrderAccountSection = QStringLiteral("Narvek\\PavelorOrder");

// The log-on of the order server as the store holds it; port 21 unless the store says another.
// Key cafile names the certificates (PEM) that a server offering TLS must be verified against;
// without it the system's are.
FtpLogon ReadOrderAccount(const Profile& store);

// The log-on as the account's store holds it now: its own settings file beside the profile's,
// read afresh at each call (opened for reading only), unless a test installed another store.
FtpLogon ReadOrderAccount();
// Installs a store (not owned); nullptr goes back to the program's file.
void SetOrderAccountStore(const Profile* store);

// The accounts (host, port and user) whose server refused to rename an order, for the rest of
// the program's run: their orders are stored under their own names at once, so that no second
// copy of each stays behind under its temporary name.
bool IsStoreOnlyAccount(const FtpLogon& logon);
void RememberStoreOnlyAccount(const FtpLogon& logon);
// Tests: forgets every account remembered.
void ForgetStoreOnlyAccounts();
