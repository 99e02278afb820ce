#pragma once

#include "engine/DownloadRequest.h"
#include "engine/python/PythonObject.h"

#include <optional>

namespace kestro {

// A YoutubeDL made ahead for the next download while the store records the
// one that has just ended. It is made as that download's was, from the same
// options less the hooks, and goes to the next download whose request asks
// for the same options (every field but the identifier and the address),
// which adds its own hooks as the construction would have added them; it
// serves one download only. None is made for a cookie file, which the
// construction reads, or while yt-dlp's header would be read (its logging
// category showing debug messages). Used on the primary queue with the
// interpreter lock held.
class PreparedDownloader {
public:
    // Makes a YoutubeDL for downloads like `finished` (`ytDlp` is the
    // imported yt_dlp module), in place of any made before. A construction
    // that fails leaves none: the next download makes its own and meets the
    // failure itself.
    void prepare(const PythonObject& ytDlp, const DownloadRequest& finished);

    // The YoutubeDL made for downloads like `request`, with the hooks of
    // `options` (the run's own options) added; absent when there is none.
    // Nothing stays prepared afterwards.
    std::optional<PythonObject> take(const DownloadRequest& request, const PythonObject& options);

private:
    std::optional<DownloadRequest> preparedFor_;
    PythonObject ydl_;
};

}  // namespace kestro
