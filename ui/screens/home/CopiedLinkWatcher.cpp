#include "ui/screens/home/CopiedLinkWatcher.h"

#include "platform/desktop/Clipboard.h"
#include "store/LinkRule.h"

namespace kestro {

CopiedLinkWatcher::CopiedLinkWatcher(QObject* parent) : CopiedLinkWatcher(&Clipboard::plainText, parent) {
}

CopiedLinkWatcher::CopiedLinkWatcher(ClipboardReader clipboard, QObject* parent)
    : QObject(parent), clipboard_(std::move(clipboard)) {
}

void CopiedLinkWatcher::setCandidate(const std::optional<QUrl>& candidate) {
    if (candidate_ == candidate) {
        return;
    }
    candidate_ = candidate;
    Q_EMIT candidateChanged();
}

void CopiedLinkWatcher::setDismissed(const QSet<QString>& dismissed) {
    if (dismissed_ == dismissed) {
        return;
    }
    dismissed_ = dismissed;
    Q_EMIT dismissedChanged();
}

void CopiedLinkWatcher::checkClipboard() {
    const std::optional<QString> text = clipboard_();
    const std::optional<QUrl> link = text ? trimmedPageLink(*text) : std::nullopt;
    if (!link || dismissed_.contains(absoluteText(*link))) {
        setCandidate(std::nullopt);
        return;
    }
    setCandidate(link);
}

void CopiedLinkWatcher::dismissCandidate() {
    if (candidate_) {
        QSet<QString> dismissed = dismissed_;
        dismissed.insert(absoluteText(*candidate_));
        setDismissed(dismissed);
    }
    setCandidate(std::nullopt);
}

QString CopiedLinkWatcher::absoluteText(const QUrl& link) {
    return link.toString(QUrl::FullyEncoded);
}

}  // namespace kestro
