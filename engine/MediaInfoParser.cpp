#include "engine/MediaInfoParser.h"

#include "engine/python/PythonApi.h"

#include <QUuid>

namespace kestro {

namespace {

using Text = std::optional<QString>;

QString freshIdentifier() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString textOrFreshIdentifier(const std::optional<PythonObject>& value) {
    const std::optional<QString> text = value ? py::asText(*value) : std::nullopt;
    return text ? *text : freshIdentifier();
}

// A missing key reads as the empty text, a present non-text value as absent.
Text textOrEmptyWhenMissing(const PythonObject& mapping, const char* key) {
    const std::optional<PythonObject> value = py::item(mapping, key);
    return value ? py::asText(*value) : QString();
}

std::optional<QUrl> urlOf(const PythonObject& mapping, const char* key) {
    const QString text = py::textAt(mapping, key).value_or(QString());
    if (text.isEmpty()) {
        return std::nullopt;
    }
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() ? std::optional<QUrl>(url) : std::nullopt;
}

void appendSubtitles(const std::optional<PythonObject>& tracksByLanguage, bool automatic,
                     QList<Subtitle>& out) {
    if (!tracksByLanguage) {
        return;
    }
    const auto languages = py::mappingKeys(*tracksByLanguage);
    if (!languages) {
        return;
    }
    for (const PythonObject& languageKey : *languages) {
        const Text language = py::asText(languageKey);
        if (!language) {
            continue;
        }
        const std::optional<PythonObject> trackList = py::item(*tracksByLanguage, languageKey);
        const auto tracks = trackList ? py::elements(*trackList) : std::nullopt;
        if (!tracks) {
            continue;
        }
        for (const PythonObject& track : *tracks) {
            out.append(Subtitle{
                .language = *language,
                .ext = py::textAt(track, "ext").value_or(QStringLiteral("vtt")),
                .url = urlOf(track, "url"),
                .isAutomatic = automatic,
            });
        }
    }
}

}  // namespace

std::optional<QString> resolutionFromHeight(const PythonObject& format) {
    const std::optional<std::int64_t> height = py::integerAt(format, "height");
    if (!height) {
        return std::nullopt;
    }
    return QString::number(*height) + u'p';
}

Format parseFormat(const PythonObject& mapping) {
    Format format;
    format.id = textOrFreshIdentifier(py::item(mapping, "format_id"));
    format.ext = py::textAt(mapping, "ext").value_or(QStringLiteral("mp4"));
    format.vcodec = textOrEmptyWhenMissing(mapping, "vcodec");
    format.acodec = textOrEmptyWhenMissing(mapping, "acodec");

    if (const std::optional<PythonObject> resolution = py::item(mapping, "resolution")) {
        const Text text = py::asText(*resolution);
        format.resolution = text ? text : resolutionFromHeight(mapping);
    } else {
        format.resolution = QString();
    }

    format.fps = py::floatAt(mapping, "fps");
    format.bitrateKbps = py::floatAt(mapping, "tbr");
    format.filesizeBytes = py::integerAt(mapping, "filesize");
    if (!format.filesizeBytes) {
        format.filesizeBytes = py::integerAt(mapping, "filesize_approx");
    }
    format.note = textOrEmptyWhenMissing(mapping, "format_note");

    const QString none = QStringLiteral("none");
    format.isAudioOnly = format.vcodec && (*format.vcodec == none || format.vcodec->isEmpty()) &&
                         format.acodec && *format.acodec != none;
    format.isVideoOnly = format.vcodec && format.acodec && *format.acodec == none && *format.vcodec != none;
    return format;
}

MediaInfo parseMediaInfo(const PythonObject& mapping) {
    MediaInfo info;
    const Text kind = py::textAt(mapping, "_type");
    if (kind && *kind == u"playlist") {
        info.isPlaylist = true;
        const std::optional<PythonObject> entries = py::item(mapping, "entries");
        if (const auto list = entries ? py::elements(*entries) : std::nullopt) {
            for (const PythonObject& entry : *list) {
                info.playlistEntries.append(parseMediaInfo(entry));
            }
        }
    } else {
        const std::optional<PythonObject> formats = py::item(mapping, "formats");
        if (const auto list = formats ? py::elements(*formats) : std::nullopt) {
            for (const PythonObject& format : *list) {
                info.formats.append(parseFormat(format));
            }
        }
    }

    appendSubtitles(py::item(mapping, "subtitles"), false, info.subtitles);
    appendSubtitles(py::item(mapping, "automatic_captions"), true, info.subtitles);

    if (const std::optional<PythonObject> id = py::item(mapping, "id")) {
        info.id = textOrFreshIdentifier(id);
    }
    info.title = py::textAt(mapping, "title").value_or(QStringLiteral("Untitled"));
    info.uploader = textOrEmptyWhenMissing(mapping, "uploader");
    info.durationSeconds = py::floatAt(mapping, "duration");
    info.thumbnailURL = urlOf(mapping, "thumbnail");
    info.webpageURL = urlOf(mapping, "webpage_url");
    info.extractor = textOrEmptyWhenMissing(mapping, "extractor_key");
    return info;
}

}  // namespace kestro
