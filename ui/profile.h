// The user's profile: named sections of string and integer keys, kept with
// QSettings under the organisation "Kelbrin Software" and the application
// name "Ostravin" (on Linux ~/.config/Kelbrin Software/Ostravin.conf).
//
// Called by: the application (start-up), the main frame (its settings and
// window placement) and the report views (font and tab stops).
#pragma once

#include <QString>

inline constexpr const char* kRegistryKey = "Kelbrin Software";
inline constexpr const char* kApplicationName = "Ostravin";

// Reads a key of a section; a missing key gives the default.
QString GetProfileString(const QString& section, const QString& key, const QString& defaultValue = {});
int GetProfileInt(const QString& section, const QString& key, int defaultValue);

// Writes a key of a section; the profile is saved by FlushProfile (and by the
// event loop soon after).
void WriteProfileString(const QString& section, const QString& key, const QString& value);
void WriteProfileInt(const QString& section, const QString& key, int value);

// Saves what was written and lets go of the profile, so that the next access
// reads it afresh (also from another place set with QSettings::setPath).
void FlushProfile();
