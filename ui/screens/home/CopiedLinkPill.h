#pragma once

#include <QMargins>
#include <QUrl>
#include <QWidget>
#include <functional>

namespace kestro {

class DropShadow;
class ParagraphView;

// The offer of a copied link at the top of the home screen: a clipboard
// badge, "Use copied link?" over the link's host, a "Use" button and a
// dismiss button, on a white capsule with a hairline outline and a soft
// shadow (black at 6 %, blurred 16, 6 down). At most 520 wide; it keeps no
// state of its own.
//
// The widget is larger than the capsule by shadowMargins(), so the shadow
// has room to fall; capsuleRect() is where the capsule is drawn. Its mask is
// the capsule: only the capsule takes the mouse (and is drawn), so whoever
// shows the pill draws its shadow from beneath it (ShadowUnderlay).
class CopiedLinkPill : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMaximumWidth = 520;

    CopiedLinkPill(QUrl url, std::function<void()> onUse, std::function<void()> onDismiss,
                   QWidget* parent = nullptr);

    const QUrl& url() const { return url_; }
    void setUrl(const QUrl& url);

    // The pill's second line: the link's host, or its whole absolute text
    // when it has none.
    static QString secondLine(const QUrl& url);
    QString shownSecondLine() const;

    // The capsule's shadow, and the room it draws into: 16 at the sides, 10
    // above and 22 below.
    static const DropShadow& shadow();
    static QMargins shadowMargins();
    QRect capsuleRect() const;
    // The widget's size when the capsule may be at most `width` wide.
    QSize sizeForCapsuleWidth(int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QUrl url_;
    std::function<void()> onUse_;
    std::function<void()> onDismiss_;
    ParagraphView* host_;
};

}  // namespace kestro
