#pragma once

#include <QString>
#include <exception>

namespace kestro {

// The text a failure carries: a Python exception's own text, else the
// error's description.
QString rawErrorText(const std::exception& error);

// Turns yt-dlp's error text into a short message for people: the part after
// "ERROR:", without the "[extractor] id:" prefix, a fixed sentence for
// unsupported pages, and at most 220 characters.
QString friendlyErrorMessage(const std::exception& error);
QString friendlyErrorMessage(const QString& rawText);

// True when the failure says the media is DRM-protected.
bool isDRMError(const std::exception& error);

}  // namespace kestro
