#pragma once

#include "engine/Format.h"
#include "engine/MediaInfo.h"

#include <QList>
#include <QString>
#include <array>

namespace kestro {

// The sections of the format picker, in the order they are listed.
enum class FormatSection { video, audio, all };

inline constexpr std::array<FormatSection, 3> kFormatSections{FormatSection::video, FormatSection::audio,
                                                              FormatSection::all};

// "Video", "Audio" or "All".
QString formatSectionLabel(FormatSection section);

// Whether the desktop's player plays the format without a conversion: an
// audio-only format whose codec begins with mp4a or aac, or whose extension
// is m4a or mp3; any other format when its video codec begins with avc1,
// h264, h265 or hvc1. Codecs and extensions compare ignoring case.
bool isNativeFormat(const Format& format);

// The native formats of a section, in the page's order: video takes those
// that are not audio-only, audio the audio-only ones, all every one.
QList<Format> filteredFormats(const QList<Format>& formats, FormatSection section);

// How many of the page's formats belong to a section, native or not.
qsizetype formatCount(const QList<Format>& formats, FormatSection section);

// The second line under a page's title: its uploader, else (also when the
// uploader is empty) the host of its page address, else nothing.
QString formatPickerSubtitle(const MediaInfo& info);

}  // namespace kestro
