// The store's link intake: every way a page link comes in and leads to a
// format pick or a download.

#include "platform/core/RunIfAlive.h"
#include "platform/desktop/Clipboard.h"
#include "store/DownloadFormats.h"
#include "store/DownloadStorage.h"
#include "store/ErrorDescription.h"
#include "store/LinkRule.h"
#include "store/Store.h"

#include <QCoroTimer>
#include <chrono>

namespace kestro {

QCoro::Task<std::optional<MediaInfo>> Store::probeForIntake(QUrl url) {
    std::optional<QUrl> cookies = cookieFileOrNone(url);
    co_return co_await probeOrAlert(std::move(url), std::move(cookies));
}

QCoro::Task<std::optional<MediaInfo>> Store::probeOrAlert(QUrl url, std::optional<QUrl> cookies) {
    QPointer<Store> self(this);
    std::optional<MediaInfo> info;
    std::optional<QString> failure;
    try {
        info = co_await engine().probe(std::move(url), std::move(cookies));
    } catch (const std::exception& error) {
        failure = errorDescription(error);
    }
    if (!self) {
        co_return std::nullopt;
    }
    if (failure) {
        raiseAlert(*failure);
    }
    co_return info;
}

QCoro::Task<> Store::requestFormatPick(QUrl url) {
    QPointer<Store> self(this);
    std::optional<MediaInfo> info = co_await probeForIntake(url);
    if (self && info) {
        setPendingFormatPick(FormatPickRequest{QUuid::createUuid(), url, std::move(*info)});
    }
}

QCoro::Task<> Store::quickDownload(QUrl url, QString formatID) {
    // The probe only checks that the page can be read; the download reads
    // it again when its turn comes.
    QPointer<Store> self(this);
    const std::optional<MediaInfo> info = co_await probeForIntake(url);
    if (self && info) {
        startDownload(url, quickDownloadFormat(formatID));
    }
}

void Store::handleOpenURL(const QUrl& url) {
    if (const std::optional<QUrl> link = deepLinkTarget(url)) {
        runIfAlive(this, &Store::requestFormatPick, *link);
    }
}

QCoro::Task<> Store::pasteFromClipboard() {
    const std::optional<QString> text = Clipboard::plainText();
    if (!text) {
        co_return;
    }
    if (const std::optional<QUrl> link = trimmedPageLink(*text)) {
        co_await requestFormatPick(*link);
    }
}

void Store::enqueueBatch(const QString& text) {
    QList<QUrl> links = pageLinksInText(text);
    if (links.isEmpty()) {
        return;
    }
    runIfAlive(this, &Store::startBatch, std::move(links), batchFormat(preferences_.defaultFormatID));
}

QCoro::Task<> Store::startBatch(QList<QUrl> links, Format format) {
    using namespace std::chrono_literals;
    QPointer<Store> self(this);
    for (qsizetype i = 0; i < links.size(); ++i) {
        if (!self) {
            co_return;
        }
        startDownload(links[i], format);
        if (i + 1 < links.size()) {
            co_await QCoro::sleepFor(80ms);
        }
    }
}

}  // namespace kestro
