#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class QSettings;

namespace kestro {

// The user's settings, one plain value. Stored in the user defaults under
// "Preferences" as the UTF-8 bytes of one compact JSON object whose keys are
// the field names.
struct Preferences {
    QString defaultFormatID = QStringLiteral("best");
    QString outputTemplate = QStringLiteral("%(title)s [%(id)s].%(ext)s");
    bool wifiOnly = true;
    bool writeSubtitles = true;
    QStringList preferredSubtitleLanguages{QStringLiteral("en")};
    bool extractAudioByDefault = false;
    QString audioFormat = QStringLiteral("m4a");

    friend bool operator==(const Preferences&, const Preferences&) = default;

    // The stored preferences, or the defaults when there are none or they
    // cannot be read; an unreadable entry is left as it is. Never fails.
    static Preferences load();
    static Preferences load(const QSettings& settings);

    // Replaces the stored entry with this value. Failures are silent.
    void save() const;
    void save(QSettings& settings) const;

    QByteArray toJson() const;
    // The value when the bytes are a JSON object holding all seven keys, each
    // with its JSON type (other keys are ignored); absent otherwise.
    static std::optional<Preferences> fromJson(const QByteArray& json);
};

}  // namespace kestro
