#include "store/LinkRule.h"

#include <QUrlQuery>

namespace kestro {

std::optional<QUrl> pageLink(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) {
        return std::nullopt;
    }
    // QUrl lower-cases the scheme; the rule looks at it as the user wrote it.
    const QStringView written = QStringView(text).left(text.indexOf(u':'));
    if (!written.startsWith(u"http")) {
        return std::nullopt;
    }
    return url;
}

std::optional<QUrl> trimmedPageLink(const QString& text) {
    return pageLink(text.trimmed());
}

namespace {

// Calls take(link) for each word of the text, split at any Unicode white
// space, that passes the link rule, in order.
template <typename Take>
void forEachPageLink(const QString& text, Take take) {
    qsizetype start = -1;
    const auto takeWord = [&](qsizetype end) {
        if (start >= 0) {
            if (std::optional<QUrl> link = pageLink(text.mid(start, end - start))) {
                take(std::move(*link));
            }
            start = -1;
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isSpace()) {
            takeWord(i);
        } else if (start < 0) {
            start = i;
        }
    }
    takeWord(text.size());
}

}  // namespace

QList<QUrl> pageLinksInText(const QString& text) {
    QList<QUrl> links;
    forEachPageLink(text, [&](QUrl link) { links.append(std::move(link)); });
    return links;
}

qsizetype linkCount(const QString& text) {
    qsizetype count = 0;
    forEachPageLink(text, [&](const QUrl&) { ++count; });
    return count;
}

std::optional<QString> linkHost(const QUrl& link) {
    const QString host = link.host();
    return host.isEmpty() ? std::nullopt : std::optional<QString>(host);
}

std::optional<QUrl> deepLinkTarget(const QUrl& opened) {
    if (!opened.isValid() || !opened.hasQuery()) {
        return std::nullopt;
    }
    const QUrlQuery query(opened);
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (name != u"url") {
            continue;
        }
        if (value.isEmpty()) {
            return std::nullopt;
        }
        const QUrl target(value, QUrl::StrictMode);
        return target.isValid() ? std::optional<QUrl>(target) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace kestro
