// The user's profile on QSettings.
// Called by: CNexulApp, CMainFrame, CNexulView. Calls: QSettings.
#include "ui/profile.h"

#include <QSettings>
#include <memory>

namespace {

QString KeyPath(const QString& section, const QString& key) {
    return section + QLatin1Char('/') + key;
}

// One open profile between flushes: every QSettings object would otherwise
// read and rewrite the whole file.
std::unique_ptr<QSettings>& OpenProfile() {
    static std::unique_ptr<QSettings> settings;
    return settings;
}

QSettings& Profile() {
    std::unique_ptr<QSettings>& settings = OpenProfile();
    if (!settings) settings = std::make_unique<QSettings>(kRegistryKey, kApplicationName);
    return *settings;
}

}  // namespace

void FlushProfile() {
    std::unique_ptr<QSettings>& settings = OpenProfile();
    if (!settings) return;
    settings->sync();
    settings.reset();
}

QString GetProfileString(const QString& section, const QString& key, const QString& defaultValue) {
    return Profile().value(KeyPath(section, key), defaultValue).toString();
}

int GetProfileInt(const QString& section, const QString& key, int defaultValue) {
    bool ok = false;
    const int value = Profile().value(KeyPath(section, key)).toInt(&ok);
    return ok ? value : defaultValue;
}

void WriteProfileString(const QString& section, const QString& key, const QString& value) {
    Profile().setValue(KeyPath(section, key), value);
}

void WriteProfileInt(const QString& section, const QString& key, int value) {
    Profile().setValue(KeyPath(section, key), value);
}
