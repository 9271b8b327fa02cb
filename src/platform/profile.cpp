/*
 * Profile's typed getters and setters all go through the two virtual calls Value and SetValue.
 * MemoryProfile stores values in a map keyed by the section and key pair, while SettingsProfile
 * turns the pair into a QSettings path. CurrentProfile gives the profile a test installed, else
 * one SettingsProfile made on first use and kept for the process.
 */
#include "platform/profile.h"

#include <QSettings>
#include <QStandardPaths>

int Profile::GetInt(const QString& section, const QString& key, int fallback) const {
    const std::optional<QVariant> value = Value(section, key);
    if (!value) return fallback;
    bool ok = false;
    // Text that is not a number, such as "abc", fails the conversion and gives the fallback.
    const int number = value->toInt(&ok);
    return ok ? number : fallback;
}

QString Profile::GetString(const QString& section, const QString& key,
                           const QString& fallback) const {
    const std::optional<QVariant> value = Value(section, key);
    return value ? value->toString() : fallback;
}

void Profile::SetInt(const QString& section, const QString& key, int value) {
    SetValue(section, key, QVariant(value));
}

void Profile::SetString(const QString& section, const QString& key, const QString& value) {
    SetValue(section, key, QVariant(value));
}

std::optional<QVariant> MemoryProfile::Value(const QString& section, const QString& key) const {
    const auto it = values_.find({section, key});
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryProfile::SetValue(const QString& section, const QString& key, const QVariant& value) {
    values_[{section, key}] = value;
}

namespace {

// On Windows the native format reaches the registry below HKEY_CURRENT_USER\Software; elsewhere an
// INI file lies in the user's generic config folder.
std::unique_ptr<QSettings> UserSettings() {
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software"),
                                       QSettings::NativeFormat);
#else
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::make_unique<QSettings>(folder + QStringLiteral("/Narvek/Pavelor.ini"),
                                       QSettings::IniFormat);
#endif
}

// Example: section "A\B" and key "k" give "A/B/k"; an empty section gives the key alone.
QString SettingsKey(const QString& section, const QString& key) {
    QString path = section;
    path.replace(QChar('\\'), QChar('/'));
    return path.isEmpty() ? key : path + QChar('/') + key;
}

// Not owned; SetCurrentProfile with nullptr makes CurrentProfile fall back to the settings
// profile.
Profile* installedProfile = nullptr;

}  // namespace

SettingsProfile::SettingsProfile() : settings_(UserSettings()) {}

SettingsProfile::SettingsProfile(std::unique_ptr<QSettings> settings)
    : settings_(std::move(settings)) {}

SettingsProfile::~SettingsProfile() = default;

std::optional<QVariant> SettingsProfile::Value(const QString& section, const QString& key) const {
    const QString path = SettingsKey(section, key);
    // Checking contains first keeps a missing key distinct from a stored value and adds nothing to
    // the store.
    if (!settings_->contains(path)) return std::nullopt;
    return settings_->value(path);
}

void SettingsProfile::SetValue(const QString& section, const QString& key, const QVariant& value) {
    settings_->setValue(SettingsKey(section, key), value);
}

Profile& CurrentProfile() {
    if (installedProfile) return *installedProfile;
    static SettingsProfile settings;
    return settings;
}

void SetCurrentProfile(Profile* profile) {
    installedProfile = profile;
}
