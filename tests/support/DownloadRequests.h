#pragma once

#include "engine/DownloadRequest.h"

#include <QString>
#include <QUrl>

namespace kestro::test {

// A request as the store makes it from the default preferences: best format,
// the default output template, English subtitles, m4a audio, a fresh id,
// saved into `downloadsFolder`.
DownloadRequest defaultRequest(const QUrl& url, const QString& downloadsFolder);

}  // namespace kestro::test
