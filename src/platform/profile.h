// The user's profile: values by section and key, as the registry holds them under
// HKEY_CURRENT_USER\Software. A section is a key path below that root, with backslashes
// ("Narvek", "Narvek\Pavelor\Pavelor\Narvek\Pavelor").
#pragma once

#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <optional>
#include <utility>

class QSettings;

class Profile {
  public:
    virtual ~Profile() = default;

    // The stored value, or nothing when there is none. Reading never creates a key.
    virtual std::optional<QVariant> Value(const QString& section, const QString& key) const = 0;
    virtual void SetValue(const QString& section, const QString& key, const QVariant& value) = 0;

    // The value as an integer; the default when it is missing or not a number.
    int GetInt(const QString& section, const QString& key, int fallback) const;
    // The value as text; the default when it is missing.
    QString GetString(const QString& section, const QString& key, const QString& fallback) const;
    void SetInt(const QString& section, const QString& key, int value);
    void SetString(const QString& section, const QString& key, const QString& value);
};

// A profile in memory, for tests.
class MemoryProfile : public Profile {
  public:
    std::optional<QVariant> Value(const QString& section, const QString& key) const override;
    void SetValue(const QString& section, const QString& key, const QVariant& value) override;
    size_t Count() const { return values_.size(); }

  private:
    std::map<std::pair<QString, QString>, QVariant> values_;
};

// The profile of the user's settings: the registry on Windows, an INI file elsewhere.
class SettingsProfile : public Profile {
  public:
    SettingsProfile();
    // Over a given settings store (takes ownership).
    explicit SettingsProfile(std::unique_ptr<QSettings> settings);
    ~SettingsProfile() override;

    std::optional<QVariant> Value(const QString& section, const QString& key) const override;
    void SetValue(const QString& section, const QString& key, const QVariant& value) override;

  private:
    std::unique_ptr<QSettings> settings_;
};

// The profile the program uses; a SettingsProfile unless a test installed another.
Profile& CurrentProfile();
// Installs a profile (not owned); nullptr goes back to the settings profile.
void SetCurrentProfile(Profile* profile);
