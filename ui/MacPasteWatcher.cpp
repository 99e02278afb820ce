#include "ui/MacPasteWatcher.h"

#include "store/LinkRule.h"
#include "ui/Pasteboard.h"

namespace kestro {

MacPasteWatcher::MacPasteWatcher(QObject* parent) : MacPasteWatcher(&Pasteboard::plainText, parent) {
}

MacPasteWatcher::MacPasteWatcher(PasteboardReader pasteboard, QObject* parent)
    : QObject(parent), pasteboard_(std::move(pasteboard)) {
}

void MacPasteWatcher::setCandidate(const std::optional<QUrl>& candidate) {
    if (candidate_ == candidate) {
        return;
    }
    candidate_ = candidate;
    Q_EMIT candidateChanged();
}

void MacPasteWatcher::setDismissed(const QSet<QString>& dismissed) {
    if (dismissed_ == dismissed) {
        return;
    }
    dismissed_ = dismissed;
    Q_EMIT dismissedChanged();
}

void MacPasteWatcher::checkPasteboard() {
    const std::optional<QString> text = pasteboard_();
    const std::optional<QUrl> link = text ? trimmedPageLink(*text) : std::nullopt;
    if (!link || dismissed_.contains(absoluteText(*link))) {
        setCandidate(std::nullopt);
        return;
    }
    setCandidate(link);
}

void MacPasteWatcher::dismissCandidate() {
    if (candidate_) {
        QSet<QString> dismissed = dismissed_;
        dismissed.insert(absoluteText(*candidate_));
        setDismissed(dismissed);
    }
    setCandidate(std::nullopt);
}

QString MacPasteWatcher::absoluteText(const QUrl& link) {
    return link.toString(QUrl::FullyEncoded);
}

}  // namespace kestro
