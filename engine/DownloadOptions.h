#pragma once

#include "engine/DownloadRequest.h"
#include "engine/python/PythonObject.h"

#include <QString>

namespace kestro {

// The selector yt-dlp receives for a requested one: quality selectors are
// rewritten to prefer H.264 video with M4A audio, which the player plays
// without a conversion; other selectors pass unchanged.
QString playableFormatSelector(const QString& selector);

// yt-dlp's options for one download, keys in a fixed order. Call with the
// interpreter lock held.
PythonObject makeDownloadOptions(const DownloadRequest& request, const PythonObject& progressHook,
                                 const PythonObject& postprocessorHook);

// The folder yt-dlp writes into, and the output path template inside it.
QString outputFolder(const DownloadRequest& request);
QString outputPathTemplate(const DownloadRequest& request);

}  // namespace kestro
