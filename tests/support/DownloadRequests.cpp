#include "tests/support/DownloadRequests.h"

namespace kestro::test {

DownloadRequest defaultRequest(const QUrl& url, const QString& downloadsFolder) {
    DownloadRequest request;
    request.id = QUuid::createUuid();
    request.url = url;
    request.formatID = QStringLiteral("best");
    request.outputTemplate = QStringLiteral("%(title)s [%(id)s].%(ext)s");
    request.downloadsDirectory = QUrl::fromLocalFile(downloadsFolder);
    request.writeSubtitles = true;
    request.subtitleLanguages = {QStringLiteral("en")};
    request.audioFormat = QStringLiteral("m4a");
    return request;
}

}  // namespace kestro::test
