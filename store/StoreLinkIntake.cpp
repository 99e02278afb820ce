// The store's link intake: every way a page link comes in and leads to a
// format pick or a download.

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
    QCoro::Task<std::optional<MediaInfo>> probing = probeOrAlert(std::move(url), std::move(cookies));
    std::optional<MediaInfo> info = co_await probing;
    co_return info;
}

QCoro::Task<std::optional<MediaInfo>> Store::probeOrAlert(QUrl url, std::optional<QUrl> cookies) {
    QPointer<Store> self(this);
    std::optional<MediaInfo> info;
    std::optional<QString> failure;
    try {
        QCoro::Task<MediaInfo> probing = engine().probe(std::move(url), std::move(cookies));
        info = co_await probing;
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
    QCoro::Task<std::optional<MediaInfo>> probing = probeForIntake(url);
    std::optional<MediaInfo> info = co_await probing;
    if (self && info) {
        setPendingFormatPick(FormatPickRequest{QUuid::createUuid(), url, std::move(*info)});
    }
}

QCoro::Task<> Store::quickDownload(QUrl url, QString formatID) {
    // The probe only checks that the page can be read; the download reads
    // it again when its turn comes.
    QPointer<Store> self(this);
    QCoro::Task<std::optional<MediaInfo>> probing = probeForIntake(url);
    const std::optional<MediaInfo> info = co_await probing;
    if (!self || !info) {
        co_return;
    }
    QCoro::Task<> starting = startDownload(url, quickDownloadFormat(formatID));
    co_await starting;
}

void Store::handleOpenURL(const QUrl& url) {
    if (const std::optional<QUrl> link = deepLinkTarget(url)) {
        openedURLJob(this, *link);
    }
}

QCoro::Task<> Store::openedURLJob(QPointer<Store> store, QUrl link) {
    if (store) {
        QCoro::Task<> pick = store->requestFormatPick(link);
        co_await pick;
    }
}

QCoro::Task<> Store::pasteFromClipboard() {
    const std::optional<QString> text = Clipboard::plainText();
    if (!text) {
        co_return;
    }
    if (const std::optional<QUrl> link = trimmedPageLink(*text)) {
        QCoro::Task<> pick = requestFormatPick(*link);
        co_await pick;
    }
}

void Store::enqueueBatch(const QString& text) {
    QList<QUrl> links = pageLinksInText(text);
    if (links.isEmpty()) {
        return;
    }
    batchJob(this, std::move(links), batchFormat(preferences_.defaultFormatID));
}

QCoro::Task<> Store::batchJob(QPointer<Store> store, QList<QUrl> links, Format format) {
    using namespace std::chrono_literals;
    for (qsizetype i = 0; i < links.size(); ++i) {
        if (!store) {
            co_return;
        }
        QCoro::Task<> starting = store->startDownload(links[i], format);
        co_await starting;
        if (i + 1 < links.size()) {
            QCoro::Task<> pause = QCoro::sleepFor(80ms);
            co_await pause;
        }
    }
}

}  // namespace kestro
