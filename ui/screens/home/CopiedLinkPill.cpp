#include "ui/screens/home/CopiedLinkPill.h"

#include "ui/design/CapsuleButton.h"
#include "ui/design/Fonts.h"
#include "ui/icons/IconBadge.h"
#include "ui/icons/IconPaths.h"
#include "ui/icons/LineIcon.h"
#include "ui/icons/LineIconButton.h"
#include "ui/screens/home/CopiedLinkWatcher.h"
#include "ui/design/Palette.h"
#include "ui/design/ParagraphView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace kestro {

namespace {

// The shadow: black at 6 %, blurred by 16 (a Gaussian of about 8), 6 down.
constexpr qreal kShadowOpacity = 0.06;
constexpr int kShadowBlur = 16;
constexpr int kShadowOffset = 6;
// Three passes of a box blur this wide make a close Gaussian.
constexpr int kBoxRadius = kShadowBlur / 2;
constexpr int kBoxPasses = 3;

// Horizontal then vertical box blur of an 8-bit alpha image, in place.
void boxBlur(QImage& alpha, int radius) {
    const int width = alpha.width();
    const int height = alpha.height();
    const int window = 2 * radius + 1;
    std::vector<int> line;
    for (int y = 0; y < height; ++y) {
        uchar* row = alpha.scanLine(y);
        line.assign(row, row + width);
        int sum = 0;
        for (int x = -radius - 1; x < width; ++x) {
            const int entering = x + radius;
            const int leaving = x - radius - 1;
            if (entering < width && entering >= 0) {
                sum += line[entering];
            }
            if (leaving >= 0) {
                sum -= line[leaving];
            }
            if (x >= 0) {
                row[x] = static_cast<uchar>(sum / window);
            }
        }
    }
    std::vector<int> column;
    for (int x = 0; x < width; ++x) {
        column.resize(height);
        for (int y = 0; y < height; ++y) {
            column[y] = alpha.scanLine(y)[x];
        }
        int sum = 0;
        for (int y = -radius - 1; y < height; ++y) {
            const int entering = y + radius;
            const int leaving = y - radius - 1;
            if (entering < height && entering >= 0) {
                sum += column[entering];
            }
            if (leaving >= 0) {
                sum -= column[leaving];
            }
            if (y >= 0) {
                alpha.scanLine(y)[x] = static_cast<uchar>(sum / window);
            }
        }
    }
}

QPainterPath capsulePath(const QRectF& bounds) {
    QPainterPath path;
    const qreal radius = bounds.height() / 2;
    path.addRoundedRect(bounds, radius, radius);
    return path;
}

}  // namespace

CopiedLinkPill::CopiedLinkPill(QUrl url, std::function<void()> onUse, std::function<void()> onDismiss,
                           QWidget* parent)
    : QWidget(parent),
      url_(std::move(url)),
      onUse_(std::move(onUse)),
      onDismiss_(std::move(onDismiss)),
      host_(new ParagraphView(secondLine(url_), Fonts::system(11), Palette::inkMuted())) {
    auto* badge = new IconBadge(32, Palette::ink(), LineIcon(IconPaths::clipboard(), 1.6, false),
                                QSize(14, 14), Qt::white);
    auto* question = new ParagraphView(QStringLiteral("Use copied link?"), Fonts::system(13, QFont::DemiBold),
                                       Palette::ink());
    question->setMaximumLines(1);
    host_->setMaximumLines(1);
    host_->setObjectName(QStringLiteral("pillHost"));

    auto* use = new CapsuleButton(QStringLiteral("Use"), Fonts::system(13, QFont::DemiBold), 12, 7,
                                  {Palette::accent(), Qt::white, std::nullopt});
    use->setObjectName(QStringLiteral("pillUseButton"));
    connect(use, &QAbstractButton::clicked, this, [this] {
        if (onUse_) {
            onUse_();
        }
    });
    auto* dismiss = new LineIconButton(LineIcon(IconPaths::close(), 1.6, false), QSize(11, 11),
                                       Palette::inkMuted(), QSize(28, 28));
    dismiss->setObjectName(QStringLiteral("pillDismissButton"));
    dismiss->setAccessibleName(QStringLiteral("Dismiss"));
    connect(dismiss, &QAbstractButton::clicked, this, [this] {
        if (onDismiss_) {
            onDismiss_();
        }
    });

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(1);
    texts->addWidget(question);
    texts->addWidget(host_);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(shadowMargins() + QMargins(14, 10, 14, 10));
    row->setSpacing(12);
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

QMargins CopiedLinkPill::shadowMargins() {
    const int spread = kBoxRadius * kBoxPasses;
    return {spread, std::max(0, spread - kShadowOffset), spread, spread + kShadowOffset};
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

QImage CopiedLinkPill::renderShadow() const {
    QImage alpha(size(), QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter painter(&alpha);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.fillPath(capsulePath(QRectF(capsuleRect()).translated(0, kShadowOffset)), Qt::black);
    }
    for (int pass = 0; pass < kBoxPasses; ++pass) {
        boxBlur(alpha, kBoxRadius);
    }
    QImage shadow(size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    QPainter painter(&shadow);
    painter.setOpacity(kShadowOpacity);
    // An alpha image draws as black of its own opacity.
    painter.drawImage(QPoint(), alpha);
    return shadow;
}

void CopiedLinkPill::resizeEvent(QResizeEvent* event) {
    shadow_ = QImage();
    QWidget::resizeEvent(event);
}

void CopiedLinkPill::paintEvent(QPaintEvent*) {
    if (shadow_.size() != size()) {
        shadow_ = renderShadow();
    }
    QPainter painter(this);
    painter.drawImage(QPoint(), shadow_);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF capsule(capsuleRect());
    painter.fillPath(capsulePath(capsule), Palette::surface());
    const qreal radius = capsule.height() / 2 - 0.5;
    painter.setPen(QPen(Palette::hairline(), 1));
    painter.drawRoundedRect(capsule.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

}  // namespace kestro
