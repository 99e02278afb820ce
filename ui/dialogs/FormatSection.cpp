#include "ui/dialogs/FormatSection.h"

#include <algorithm>

namespace kestro {

namespace {

bool inSection(const Format& format, FormatSection section) {
    switch (section) {
        case FormatSection::video:
            return !format.isAudioOnly;
        case FormatSection::audio:
            return format.isAudioOnly;
        case FormatSection::all:
            return true;
    }
    return false;
}

bool beginsWithAny(const QString& text, std::initializer_list<QStringView> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](QStringView prefix) { return text.startsWith(prefix, Qt::CaseInsensitive); });
}

}  // namespace

QString formatSectionLabel(FormatSection section) {
    switch (section) {
        case FormatSection::video:
            return QStringLiteral("Video");
        case FormatSection::audio:
            return QStringLiteral("Audio");
        case FormatSection::all:
            return QStringLiteral("All");
    }
    return {};
}

bool isNativeFormat(const Format& format) {
    if (format.isAudioOnly) {
        const QString ext = format.ext.toLower();
        return beginsWithAny(format.acodec.value_or(QString()), {u"mp4a", u"aac"}) || ext == u"m4a" ||
               ext == u"mp3";
    }
    return beginsWithAny(format.vcodec.value_or(QString()), {u"avc1", u"h264", u"h265", u"hvc1"});
}

QList<Format> filteredFormats(const QList<Format>& formats, FormatSection section) {
    QList<Format> shown;
    std::copy_if(formats.begin(), formats.end(), std::back_inserter(shown),
                 [&](const Format& format) { return inSection(format, section) && isNativeFormat(format); });
    return shown;
}

qsizetype formatCount(const QList<Format>& formats, FormatSection section) {
    return std::count_if(formats.begin(), formats.end(),
                         [&](const Format& format) { return inSection(format, section); });
}

QString formatPickerSubtitle(const MediaInfo& info) {
    // The parser gives an empty uploader for a page that names none.
    if (info.uploader && !info.uploader->isEmpty()) {
        return *info.uploader;
    }
    if (info.webpageURL) {
        return info.webpageURL->host();
    }
    return {};
}

}  // namespace kestro
