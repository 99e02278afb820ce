#include "ui/screens/home/RecentTile.h"

#include "store/LibraryItem.h"
#include "store/ShownText.h"
#include "ui/design/FocusRing.h"
#include "ui/design/Fonts.h"
#include "ui/design/Palette.h"
#include "ui/design/ParagraphView.h"
#include "ui/design/RoundedCard.h"
#include "ui/design/Spacing.h"
#include "ui/design/ThumbnailBox.h"
#include "ui/design/TypeScale.h"

#include <QPainter>
#include <QVBoxLayout>

namespace kestro {

namespace {

// The tile's own value, off the spacing scale: the title and its subline
// read as one caption.
constexpr int kCaptionLineGap = 3;

}  // namespace

RecentTile::RecentTile(const LibraryItem& item, QWidget* parent)
    : RecentTile(shownText(item.title()), shownText(subline(item.uploader(), item.sourceURL())),
                 ThumbnailBox::load(item.thumbnailFileURL()), parent) {
}

RecentTile::RecentTile(const QString& title, const QString& subline, QImage thumbnail, QWidget* parent)
    : QAbstractButton(parent),
      thumbnail_(new ThumbnailBox(std::move(thumbnail))),
      title_(new ParagraphView(title, Fonts::system(TypeScale::bodyLarge, QFont::DemiBold), Palette::ink())),
      subline_(new ParagraphView(subline, Fonts::system(TypeScale::footnote), Palette::inkMuted())) {
    setText(title);
    // Tab reaches it; a click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::TabFocus);
    FocusRing::attach(*this, FocusRing::roundedRect(kCornerRadius));
    title_->setMaximumLines(2);
    subline_->setMaximumLines(1);

    auto* text = new QVBoxLayout;
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(kCaptionLineGap);
    text->addWidget(title_);
    text->addWidget(subline_);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(Spacing::all(Spacing::s14));
    stack->setSpacing(Spacing::s12);
    stack->addWidget(thumbnail_);
    stack->addLayout(text);

    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMinimumWidth(10);
}

QString RecentTile::subline(const std::optional<QString>& uploader, const QUrl& sourceURL) {
    if (uploader) {
        return *uploader;
    }
    return sourceURL.host();
}

QString RecentTile::title() const {
    return title_->text();
}

QString RecentTile::subline() const {
    return subline_->text();
}

void RecentTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    RoundedCard::paint(painter, QRectF(rect()), kCornerRadius);
}

}  // namespace kestro
