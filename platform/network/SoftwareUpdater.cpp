#include "platform/network/SoftwareUpdater.h"

#include "platform/core/PlatformLog.h"

#include <QCoroNetworkReply>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QScopedPointer>

namespace kestro {

namespace {

// A feed is a few dozen bytes; anything near this is not one.
constexpr qint64 kMaxFeedBytes = 64 * 1024;
constexpr int kTransferTimeoutMs = 30000;

bool isLoopback(const QUrl& url) {
    const QString host = url.host();
    return host == QStringLiteral("localhost") || QHostAddress(host).isLoopback();
}

// https anywhere; plain http only to this machine.
bool isAcceptedAddress(const QUrl& url, bool allowLoopbackHttp) {
    if (!url.isValid() || url.host().isEmpty()) {
        return false;
    }
    const QString scheme = url.scheme();
    return scheme == QStringLiteral("https") ||
           (allowLoopbackHttp && scheme == QStringLiteral("http") && isLoopback(url));
}

UpdateCheckResult invalidFeed() {
    return UpdateCheckResult::failed(QStringLiteral("the update feed is not valid."));
}

}  // namespace

SoftwareUpdater::SoftwareUpdater(QUrl feed, QVersionNumber currentVersion, QObject* parent)
    : QObject(parent), feed_(std::move(feed)), currentVersion_(std::move(currentVersion)) {
    network_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

void SoftwareUpdater::start() {
    if (started_) {
        return;
    }
    started_ = true;
    if (feed_.isEmpty()) {
        qCInfo(lcPlatform, "[kestro] updates come from the system's package manager");
    } else {
        qCInfo(lcPlatform, "[kestro] update feed: %s", qUtf8Printable(feed_.toDisplayString()));
    }
}

QCoro::Task<UpdateCheckResult> SoftwareUpdater::checkForUpdates() {
    const UpdateCheckResult result = co_await fetch();
    Q_EMIT checkFinished(result);
    co_return result;
}

QCoro::Task<UpdateCheckResult> SoftwareUpdater::fetch() {
    if (feed_.isEmpty()) {
        co_return UpdateCheckResult::managedBySystem();
    }
    if (!isAcceptedAddress(feed_, true)) {
        co_return UpdateCheckResult::failed(
            QStringLiteral("the update feed's address is not an https address."));
    }

    QNetworkRequest request(feed_);
    request.setTransferTimeout(kTransferTimeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Kestro/%1").arg(currentVersion_.toString()));
    // Deleted later: the coroutine resumes inside the reply's finished signal.
    QScopedPointer<QNetworkReply, QScopedPointerDeleteLater> reply(network_.get(request));
    bool tooLarge = false;
    QObject::connect(reply.data(), &QNetworkReply::downloadProgress, reply.data(),
                     [&tooLarge, raw = reply.data()](qint64 received, qint64 total) {
                         if (received > kMaxFeedBytes || total > kMaxFeedBytes) {
                             tooLarge = true;
                             raw->abort();
                         }
                     });
    co_await reply.data();

    if (tooLarge) {
        co_return UpdateCheckResult::failed(QStringLiteral("the update feed is too large."));
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() >= 400) {
        const QString answer =
            QStringLiteral("%1 %2")
                .arg(status.toInt())
                .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                .trimmed();
        co_return UpdateCheckResult::failed(QStringLiteral("the server answered %1.").arg(answer));
    }
    if (reply->error() != QNetworkReply::NoError) {
        qCInfo(lcPlatform, "[kestro] update check failed: %s", qUtf8Printable(reply->errorString()));
        co_return UpdateCheckResult::failed(reply->errorString());
    }
    const QByteArray body = reply->read(kMaxFeedBytes + 1);
    if (body.size() > kMaxFeedBytes) {
        co_return UpdateCheckResult::failed(QStringLiteral("the update feed is too large."));
    }
    co_return evaluateFeed(body, currentVersion_);
}

UpdateCheckResult SoftwareUpdater::evaluateFeed(const QByteArray& feed,
                                                const QVersionNumber& currentVersion) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(feed, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return invalidFeed();
    }
    const QJsonObject object = document.object();

    const QJsonValue versionValue = object.value(QStringLiteral("version"));
    if (!versionValue.isString()) {
        return invalidFeed();
    }
    const QString versionText = versionValue.toString();
    qsizetype parsedLength = 0;
    const QVersionNumber version = QVersionNumber::fromString(versionText, &parsedLength);
    if (version.isNull() || parsedLength != versionText.size()) {
        return invalidFeed();
    }

    QUrl page;
    const QJsonValue pageValue = object.value(QStringLiteral("url"));
    if (!pageValue.isUndefined()) {
        page = QUrl(pageValue.toString(), QUrl::StrictMode);
        // Only a web page is ever offered to the user.
        if (!pageValue.isString() || !isAcceptedAddress(page, false)) {
            return invalidFeed();
        }
    }

    // 1.2 and 1.2.0 are the same version.
    if (QVersionNumber::compare(version.normalized(), currentVersion.normalized()) > 0) {
        return UpdateCheckResult::updateAvailable(currentVersion, version, page);
    }
    return UpdateCheckResult::upToDate(currentVersion);
}

}  // namespace kestro
