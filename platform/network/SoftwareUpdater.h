#pragma once

#include "platform/network/UpdateCheckResult.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>
#include <QVersionNumber>

namespace kestro {

// Kestro's updater: compares the running version with the one an update feed
// announces and says what it found. It never downloads or runs anything; an
// available update is a version and, when the feed names one, a web page.
//
// The feed is a small JSON object:
//   {"version": "1.2.3", "url": "https://example.org/kestro/1.2.3"}
// ("url" is optional). Its address must be https (http only to this
// machine); an empty address means the system's package manager updates
// Kestro and no check goes out. Lives on the main thread.
class SoftwareUpdater : public QObject {
    Q_OBJECT

public:
    SoftwareUpdater(QUrl feed, QVersionNumber currentVersion, QObject* parent = nullptr);

    const QUrl& feed() const { return feed_; }
    const QVersionNumber& currentVersion() const { return currentVersion_; }

    // Starts the updater at launch. It keeps no schedule: checks happen only
    // when the user asks.
    void start();
    bool isStarted() const { return started_; }

    // Reads the feed now. Never fails: a failure is a `failed` result. The
    // result is also emitted as checkFinished.
    QCoro::Task<UpdateCheckResult> checkForUpdates();

    // The result that a feed's bytes amount to.
    static UpdateCheckResult evaluateFeed(const QByteArray& feed, const QVersionNumber& currentVersion);

Q_SIGNALS:
    void checkFinished(const kestro::UpdateCheckResult& result);

private:
    QCoro::Task<UpdateCheckResult> fetch();

    const QUrl feed_;
    const QVersionNumber currentVersion_;
    bool started_ = false;
    QNetworkAccessManager network_;
};

}  // namespace kestro
