#include "ui/dialogs/RemoteImageLoader.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtConcurrent>

namespace kestro {

namespace {

constexpr int kMaximumRedirects = 5;

}  // namespace

RemoteImageLoader::RemoteImageLoader(Limits limits, QObject* parent)
    : QObject(parent), limits_(limits), network_(new QNetworkAccessManager(this)) {
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] {
        if (reply_ != nullptr) {
            reply_->abort();
        }
    });
}

RemoteImageLoader::~RemoteImageLoader() {
    if (reply_ != nullptr) {
        reply_->disconnect(this);
        reply_->abort();
    }
}

bool RemoteImageLoader::isFetchable(const QUrl& url) {
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

QImage RemoteImageLoader::decode(const QByteArray& bytes, int allocationLimitMiB) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(allocationLimitMiB);
    return reader.read();
}

void RemoteImageLoader::load(const QUrl& url) {
    if (loading_ || reply_ != nullptr) {
        return;
    }
    loading_ = true;
    if (!isFetchable(url)) {
        QMetaObject::invokeMethod(this, &RemoteImageLoader::fail, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(url);
    // Every hop is checked like the first address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaximumRedirects);
    request.setTransferTimeout(static_cast<int>(limits_.timeout.count()));
    QNetworkReply* reply = network_->get(request);
    reply_ = reply;
    connect(reply, &QNetworkReply::redirected, this,
            [this, reply](const QUrl& target) { follow(reply, target); });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limits_.maximumBytes) {
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { take(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
    deadline_.start(limits_.timeout);
}

void RemoteImageLoader::follow(QNetworkReply* reply, const QUrl& target) {
    if (isFetchable(target)) {
        Q_EMIT reply->redirectAllowed();
    } else {
        reply->abort();
    }
}

void RemoteImageLoader::take(QNetworkReply* reply) {
    if (reply->error() != QNetworkReply::NoError) {
        return;
    }
    const qint64 room = limits_.maximumBytes - bytes_.size();
    bytes_ += reply->read(room + 1);
    if (bytes_.size() > limits_.maximumBytes) {
        reply->abort();
    }
}

void RemoteImageLoader::finish(QNetworkReply* reply) {
    deadline_.stop();
    reply_ = nullptr;
    reply->deleteLater();
    if (reply->error() == QNetworkReply::NoError) {
        take(reply);
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300 ||
        bytes_.size() > limits_.maximumBytes) {
        fail();
        return;
    }
    decodeInBackground();
}

void RemoteImageLoader::decodeInBackground() {
    auto* watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QImage image = watcher->result();
        loading_ = false;
        if (image.isNull()) {
            Q_EMIT failed();
        } else {
            Q_EMIT loaded(image);
        }
    });
    watcher->setFuture(
        QtConcurrent::run(&RemoteImageLoader::decode, std::exchange(bytes_, {}), limits_.allocationLimitMiB));
}

void RemoteImageLoader::fail() {
    bytes_.clear();
    loading_ = false;
    Q_EMIT failed();
}

}  // namespace kestro
