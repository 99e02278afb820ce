#include "store/Preferences.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

namespace kestro {

namespace {

QString settingsKey() {
    return QStringLiteral("Preferences");
}

// The user defaults: ~/.config/Kestro/Kestro.conf.
QSettings userDefaults() {
    return QSettings(QStringLiteral("Kestro"), QStringLiteral("Kestro"));
}

std::optional<QString> readString(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    if (!value.isString()) {
        return std::nullopt;
    }
    return value.toString();
}

std::optional<bool> readBool(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    if (!value.isBool()) {
        return std::nullopt;
    }
    return value.toBool();
}

std::optional<QStringList> readStrings(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    if (!value.isArray()) {
        return std::nullopt;
    }
    QStringList strings;
    for (const QJsonValueRef element : value.toArray()) {
        if (!element.isString()) {
            return std::nullopt;
        }
        strings.append(element.toString());
    }
    return strings;
}

}  // namespace

Preferences Preferences::load() {
    return load(userDefaults());
}

Preferences Preferences::load(const QSettings& settings) {
    const QVariant stored = settings.value(settingsKey());
    if (stored.typeId() != QMetaType::QByteArray) {
        return {};
    }
    return fromJson(stored.toByteArray()).value_or(Preferences{});
}

void Preferences::save() const {
    QSettings settings = userDefaults();
    save(settings);
}

void Preferences::save(QSettings& settings) const {
    settings.setValue(settingsKey(), toJson());
}

QByteArray Preferences::toJson() const {
    const QJsonObject object{
        {QStringLiteral("defaultFormatID"), defaultFormatID},
        {QStringLiteral("outputTemplate"), outputTemplate},
        {QStringLiteral("wifiOnly"), wifiOnly},
        {QStringLiteral("writeSubtitles"), writeSubtitles},
        {QStringLiteral("preferredSubtitleLanguages"),
         QJsonArray::fromStringList(preferredSubtitleLanguages)},
        {QStringLiteral("extractAudioByDefault"), extractAudioByDefault},
        {QStringLiteral("audioFormat"), audioFormat},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<Preferences> Preferences::fromJson(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    auto defaultFormatID = readString(object, QStringLiteral("defaultFormatID"));
    auto outputTemplate = readString(object, QStringLiteral("outputTemplate"));
    auto wifiOnly = readBool(object, QStringLiteral("wifiOnly"));
    auto writeSubtitles = readBool(object, QStringLiteral("writeSubtitles"));
    auto languages = readStrings(object, QStringLiteral("preferredSubtitleLanguages"));
    auto extractAudio = readBool(object, QStringLiteral("extractAudioByDefault"));
    auto audioFormat = readString(object, QStringLiteral("audioFormat"));
    // A partly valid entry keeps none of its values.
    if (!defaultFormatID || !outputTemplate || !wifiOnly || !writeSubtitles || !languages || !extractAudio ||
        !audioFormat) {
        return std::nullopt;
    }
    return Preferences{
        std::move(*defaultFormatID),
        std::move(*outputTemplate),
        *wifiOnly,
        *writeSubtitles,
        std::move(*languages),
        *extractAudio,
        std::move(*audioFormat),
    };
}

}  // namespace kestro
