#include "ui/window/DroppedLink.h"

#include <QMimeData>

namespace kestro {

std::optional<QUrl> droppedLink(const QMimeData& data) {
    if (data.hasUrls()) {
        for (const QUrl& url : data.urls()) {
            if (url.isValid() && !url.isEmpty()) {
                return url;
            }
        }
    }
    if (data.hasText()) {
        const QUrl url(data.text().trimmed(), QUrl::StrictMode);
        if (url.isValid() && !url.scheme().isEmpty()) {
            return url;
        }
    }
    return std::nullopt;
}

}  // namespace kestro
