#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;

namespace kestro {

// Fetches one picture from the web for a view that shows a placeholder
// until it arrives. What a page names as its picture is outside input, so
// only http and https are fetched (redirects included), the body is capped,
// the whole fetch has a deadline and the bytes are decoded off the main
// thread with an allocation limit. It ends with loaded() or failed(), once;
// deleting the loader abandons the fetch without either.
class RemoteImageLoader : public QObject {
    Q_OBJECT

public:
    struct Limits {
        qint64 maximumBytes = 4 * 1024 * 1024;
        // For the whole fetch, from the request to the last byte.
        std::chrono::milliseconds timeout{15000};
        // What the decoder may allocate for the picture, in MiB.
        int allocationLimitMiB = 64;
    };

    explicit RemoteImageLoader(Limits limits, QObject* parent = nullptr);
    explicit RemoteImageLoader(QObject* parent = nullptr) : RemoteImageLoader(Limits{}, parent) {}
    ~RemoteImageLoader() override;

    // Whether an address is one the loader fetches: http or https with a host.
    static bool isFetchable(const QUrl& url);

    // The picture in the bytes, or a null image when they are not a picture
    // or it would need more than the allocation limit.
    static QImage decode(const QByteArray& bytes, int allocationLimitMiB);

    // Starts the one fetch of this loader; an address it does not fetch
    // fails at once (after control returns to the event loop).
    void load(const QUrl& url);

    // Between load() and the end of the fetch.
    bool isLoading() const { return loading_; }

Q_SIGNALS:
    void loaded(const QImage& image);
    void failed();

private:
    void follow(QNetworkReply* reply, const QUrl& target);
    void take(QNetworkReply* reply);
    void finish(QNetworkReply* reply);
    void decodeInBackground();
    void fail();

    Limits limits_;
    QNetworkAccessManager* network_;
    QPointer<QNetworkReply> reply_;
    QByteArray bytes_;
    QTimer deadline_;
    bool loading_ = false;
};

}  // namespace kestro
