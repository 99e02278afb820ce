#include "ui/screens/home/CopiedLinkPill.h"

#include "ui/design/CapsuleButton.h"
#include "ui/design/CoveringRegion.h"
#include "ui/design/DropShadow.h"
#include "ui/design/Fonts.h"
#include "ui/design/LineIconButton.h"
#include "ui/design/Palette.h"
#include "ui/design/ParagraphView.h"
#include "ui/design/Spacing.h"
#include "ui/design/TypeScale.h"
#include "ui/icons/IconBadge.h"
#include "ui/icons/IconPaths.h"
#include "ui/icons/LineIcon.h"
#include "ui/screens/home/CopiedLinkWatcher.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace kestro {

namespace {

// The pill's own value, off the spacing scale: its two lines read as one
// item.
constexpr int kLineGap = 1;

}  // namespace

CopiedLinkPill::CopiedLinkPill(QUrl url, std::function<void()> onUse, std::function<void()> onDismiss,
                               QWidget* parent)
    : QWidget(parent),
      url_(std::move(url)),
      onUse_(std::move(onUse)),
      onDismiss_(std::move(onDismiss)),
      host_(new ParagraphView(secondLine(url_), Fonts::system(TypeScale::caption), Palette::inkMuted())) {
    auto* badge = new IconBadge(32, Palette::ink(), LineIcon(IconPaths::clipboard(), 1.6, false),
                                QSize(14, 14), Qt::white);
    auto* question = new ParagraphView(QStringLiteral("Use copied link?"),
                                       Fonts::system(TypeScale::body, QFont::DemiBold), Palette::ink());
    question->setMaximumLines(1);
    host_->setMaximumLines(1);
    host_->setObjectName(QStringLiteral("pillHost"));

    auto* use = new CapsuleButton(QStringLiteral("Use"), Fonts::system(TypeScale::body, QFont::DemiBold),
                                  Spacing::s12, Spacing::capsuleVertical,
                                  {Palette::accent(), Qt::white, std::nullopt});
    use->setObjectName(QStringLiteral("pillUseButton"));
    connect(use, &QAbstractButton::clicked, this, [this] {
        if (onUse_) {
            onUse_();
        }
    });
    auto* dismiss = new LineIconButton(LineIcon(IconPaths::close(), 1.6, false), QSize(11, 11),
                                       Palette::inkSecondary(), QSize(28, 28));
    dismiss->setObjectName(QStringLiteral("pillDismissButton"));
    dismiss->setAccessibleName(QStringLiteral("Dismiss"));
    connect(dismiss, &QAbstractButton::clicked, this, [this] {
        if (onDismiss_) {
            onDismiss_();
        }
    });

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(kLineGap);
    texts->addWidget(question);
    texts->addWidget(host_);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(shadowMargins() + Spacing::sides(Spacing::s14, Spacing::s10));
    row->setSpacing(Spacing::s12);
    row->addWidget(badge, 0, Qt::AlignVCenter);
    row->addLayout(texts, 0);
    row->addStretch(1);
    row->addWidget(use, 0, Qt::AlignVCenter);
    row->addWidget(dismiss, 0, Qt::AlignVCenter);
}

void CopiedLinkPill::setUrl(const QUrl& url) {
    if (url_ == url) {
        return;
    }
    url_ = url;
    host_->setText(secondLine(url_));
}

QString CopiedLinkPill::secondLine(const QUrl& url) {
    const QString host = url.host();
    return host.isEmpty() ? CopiedLinkWatcher::absoluteText(url) : host;
}

QString CopiedLinkPill::shownSecondLine() const {
    return host_->text();
}

const DropShadow& CopiedLinkPill::shadow() {
    static constexpr DropShadow kShadow = DropShadow::capsule(16, 6, 0.06);
    return kShadow;
}

QMargins CopiedLinkPill::shadowMargins() {
    return shadow().margins();
}

QRect CopiedLinkPill::capsuleRect() const {
    return rect().marginsRemoved(shadowMargins());
}

QSize CopiedLinkPill::sizeForCapsuleWidth(int width) const {
    const QMargins margins = shadowMargins();
    const int capsuleWidth = std::min(width, kMaximumWidth);
    const int widgetWidth = capsuleWidth + margins.left() + margins.right();
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(widgetWidth)
                                                     : layout()->totalSizeHint().height();
    return {widgetWidth, height};
}

void CopiedLinkPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF capsule(capsuleRect());
    shadow().paint(painter, capsule);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(shadow().outline(capsule), Palette::surface());
    const qreal radius = capsule.height() / 2 - 0.5;
    painter.setPen(QPen(Palette::hairline(), 1));
    painter.drawRoundedRect(capsule.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

}  // namespace kestro

namespace kestro {

void CopiedLinkPill::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    setMask(coveringRegion(shadow().outline(QRectF(capsuleRect()))));
}

}  // namespace kestro
