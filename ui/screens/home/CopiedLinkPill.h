#pragma once

#include <QImage>
#include <QMargins>
#include <QUrl>
#include <QWidget>
#include <functional>

namespace kestro {

class ParagraphView;

// The offer of a copied link at the top of the home screen: a clipboard
// badge, "Use copied link?" over the link's host, a "Use" button and a
// dismiss button, on a white capsule with a hairline outline and a soft
// shadow. At most 520 wide; it keeps no state of its own.
//
// The widget is larger than the capsule by shadowMargins(), so the shadow
// has room to fall; capsuleRect() is where the capsule is drawn.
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

    static QMargins shadowMargins();
    QRect capsuleRect() const;
    // The widget's size when the capsule may be at most `width` wide.
    QSize sizeForCapsuleWidth(int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage renderShadow() const;

    QUrl url_;
    std::function<void()> onUse_;
    std::function<void()> onDismiss_;
    ParagraphView* host_;
    QImage shadow_;
};

}  // namespace kestro
