#pragma once

#include "engine/MediaInfo.h"
#include "engine/python/PythonObject.h"

namespace kestro {

// Builds the media records from yt-dlp's sanitized information dictionary.
// Parsing never fails: values that are missing, of the wrong kind or
// unreadable count as absent. Call with the interpreter lock held.
MediaInfo parseMediaInfo(const PythonObject& mapping);
Format parseFormat(const PythonObject& mapping);
// The format's "height" as "<height>p", when it is an integer.
std::optional<QString> resolutionFromHeight(const PythonObject& format);

}  // namespace kestro
