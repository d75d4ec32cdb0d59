// The user's profile on QSettings.
// Called by: CNexulApp, CMainFrame, CNexulView. Calls: QSettings.
#include "ui/profile.h"

#include <QSettings>

namespace {

QString KeyPath(const QString& section, const QString& key) {
    return section + QLatin1Char('/') + key;
}

}  // namespace

QString GetProfileString(const QString& section, const QString& key, const QString& defaultValue) {
    QSettings settings(kRegistryKey, kApplicationName);
    return settings.value(KeyPath(section, key), defaultValue).toString();
}

int GetProfileInt(const QString& section, const QString& key, int defaultValue) {
    QSettings settings(kRegistryKey, kApplicationName);
    bool ok = false;
    const int value = settings.value(KeyPath(section, key)).toInt(&ok);
    return ok ? value : defaultValue;
}

void WriteProfileString(const QString& section, const QString& key, const QString& value) {
    QSettings settings(kRegistryKey, kApplicationName);
    settings.setValue(KeyPath(section, key), value);
}

void WriteProfileInt(const QString& section, const QString& key, int value) {
    QSettings settings(kRegistryKey, kApplicationName);
    settings.setValue(KeyPath(section, key), value);
}
