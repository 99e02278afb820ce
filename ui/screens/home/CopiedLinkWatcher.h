#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace kestro {

// Decides which copied link the home screen offers: the clipboard's text,
// trimmed, when it is a page link that was not dismissed or used before.
// It lives as long as the screen that owns it and keeps nothing on disk, so
// a screen made anew offers a dismissed link again. Main thread only.
class CopiedLinkWatcher : public QObject {
    Q_OBJECT

public:
    // Reads the clipboard's plain text; absent when it holds none.
    using ClipboardReader = std::function<std::optional<QString>()>;

    // Reads the desktop clipboard.
    explicit CopiedLinkWatcher(QObject* parent = nullptr);
    explicit CopiedLinkWatcher(ClipboardReader clipboard, QObject* parent = nullptr);

    // The link on offer.
    const std::optional<QUrl>& candidate() const { return candidate_; }
    // Notifies only on a change (absent and present differ; links compare as URLs).
    void setCandidate(const std::optional<QUrl>& candidate);

    // The absolute texts of the links dismissed or used; never offered again.
    const QSet<QString>& dismissed() const { return dismissed_; }
    // Notifies only when the set differs.
    void setDismissed(const QSet<QString>& dismissed);

    // Offers the clipboard's link, or nothing when the clipboard holds no
    // acceptable one.
    void checkClipboard();
    // Forgets the link on offer for good.
    void dismissCandidate();

    // The text a link is remembered by, and that fills the link field.
    static QString absoluteText(const QUrl& link);

Q_SIGNALS:
    void candidateChanged();
    void dismissedChanged();

private:
    ClipboardReader clipboard_;
    std::optional<QUrl> candidate_;
    QSet<QString> dismissed_;
};

}  // namespace kestro
