#pragma once

#include "engine/Format.h"

#include <QString>

namespace kestro {

// The format a quick download stands for: the selector itself as its id,
// extension "mp4", audio-only when the selector asks for audio alone.
Format quickDownloadFormat(const QString& selector);

// The one format of every link in a batch: the default quality's selector.
Format batchFormat(const QString& defaultFormatID);

// The yt-dlp selector an item downloads with: a video-only format is merged
// with the best audio (MP4 audio first); any other format's id as it is.
QString downloadSelector(const Format& format);

}  // namespace kestro
