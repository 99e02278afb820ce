#include "ui/design/Eyebrow.h"
#include "ui/design/HairlineDivider.h"
#include "ui/design/Palette.h"
#include "ui/design/SectionHeader.h"
#include "ui/design/StatusDot.h"
#include "ui/design/Tag.h"
#include "ui/icons/IconPaths.h"
#include "ui/icons/LineIconView.h"

#include "tests/support/QtPrinters.h"
#include "tests/ui/PixelChecks.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

using namespace kestro;
using kestro::test::isEmpty;
using kestro::test::showsColor;
using kestro::test::strongestPixel;

namespace {

QImage renderTag(const QString& text, const QColor& tint, bool filled) {
    const QSizeF size = Tag::size(text);
    QImage image(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Tag::paint(painter, QRectF(QPointF(0, 0), size), text, tint, filled);
    return image;
}

// The widget alone, without a window background behind it.
QImage grabWidget(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Distance from a widget's top to the baseline of a line of its font
// centred in it.
int baselineIn(const QWidget& widget) {
    const QFontMetrics metrics(widget.font());
    return widget.y() + (widget.height() - metrics.height()) / 2 + metrics.ascent();
}

}  // namespace

TEST(Tag, ShowsItsTextUpperCasedWhateverTheLocale) {
    EXPECT_EQ(Tag::displayText(QStringLiteral("mp4")), QStringLiteral("MP4"));
    EXPECT_EQ(Tag::displayText(QStringLiteral("straße")), QStringLiteral("STRASSE"));
    EXPECT_EQ(Eyebrow::displayText(QStringLiteral("Video downloader · 1,800+ sites")),
              QStringLiteral("VIDEO DOWNLOADER · 1,800+ SITES"));
    EXPECT_EQ(Eyebrow::displayText(QStringLiteral("ß")), QStringLiteral("SS"));
}

TEST(Tag, AnEmptyTextLeavesOnlyThePadding) {
    const QSizeF size = Tag::size(QString());
    EXPECT_DOUBLE_EQ(size.width(), 16);
    EXPECT_DOUBLE_EQ(size.height(), QFontMetricsF(Tag::textFont()).height() + 8);
}

TEST(Tag, UnfilledIsTintOnAFaintTint) {
    const QColor& tint = Palette::inkSecondary();
    const QImage image = renderTag(QStringLiteral("mp4"), tint, false);
    const int middle = image.height() / 2;
    // 8 % of 255 in the padding; the letters in full tint.
    EXPECT_TRUE(showsColor(image, 3, middle, tint, 20, 2));
    EXPECT_TRUE(showsColor(image, image.width() - 3, middle, tint, 20, 2));
    EXPECT_EQ(strongestPixel(image).rgba(), tint.rgba());
    // Rounded corners, radius 6.
    EXPECT_TRUE(isEmpty(image, QRect(0, 0, 1, 1)));
}

TEST(Tag, FilledIsWhiteOnSolidTint) {
    const QColor& tint = Palette::inkSecondary();
    const QImage image = renderTag(QStringLiteral("mp4"), tint, true);
    const int middle = image.height() / 2;
    EXPECT_TRUE(showsColor(image, 3, middle, tint));
    int whitePixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            whitePixels += image.pixel(x, y) == qRgba(255, 255, 255, 255) ? 1 : 0;
        }
    }
    EXPECT_GT(whitePixels, 5);
    EXPECT_TRUE(isEmpty(image, QRect(0, 0, 1, 1)));
}

TEST(Eyebrow, IsTintedTextWithoutBackground) {
    Eyebrow eyebrow(QStringLiteral("Batch"), Palette::inkMuted());
    eyebrow.resize(eyebrow.sizeHint());
    const QImage image = grabWidget(eyebrow);
    EXPECT_EQ(strongestPixel(image).rgba(), Palette::inkMuted().rgba());
    EXPECT_TRUE(isEmpty(image, QRect(0, 0, image.width(), 1)));
    // Tracking 1.2 points after each of its five letters.
    const QFont untracked = [] {
        QFont font = Eyebrow::textFont();
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
        return font;
    }();
    const qreal extra = Eyebrow::size(QStringLiteral("Batch")).width() -
                        QFontMetricsF(untracked).horizontalAdvance(QStringLiteral("BATCH"));
    EXPECT_NEAR(extra, 5 * 1.2, 0.5);
}

TEST(StatusDot, IsAnEightPointCircle) {
    StatusDot dot(Palette::success());
    EXPECT_EQ(dot.size(), QSize(8, 8));
    const QImage image = grabWidget(dot);
    EXPECT_TRUE(showsColor(image, 4, 4, Palette::success()));
    EXPECT_TRUE(showsColor(image, 0, 0, Palette::success(), 0));
    dot.setColor(Palette::warning());
    EXPECT_TRUE(showsColor(grabWidget(dot), 3, 4, Palette::warning()));
}

TEST(HairlineDivider, IsOneHighAcrossTheWidthOffered) {
    QWidget column;
    auto* layout = new QVBoxLayout(&column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* divider = new HairlineDivider;
    layout->addWidget(divider);
    layout->addStretch();
    column.resize(320, 100);
    column.show();
    EXPECT_EQ(divider->size(), QSize(320, 1));
    const QImage image = grabWidget(*divider);
    EXPECT_TRUE(showsColor(image, 0, 0, Palette::hairline()));
    EXPECT_TRUE(showsColor(image, 319, 0, Palette::hairline()));
}

TEST(SectionHeader, WithoutTrailingShowsItsTitleAtTheLeadingEdge) {
    SectionHeader header(QStringLiteral("Recent"));
    header.resize(400, header.sizeHint().height());
    header.show();
    const auto labels = header.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front()->text(), QStringLiteral("Recent"));
    EXPECT_EQ(labels.front()->x(), 0);
    EXPECT_EQ(labels.front()->font().pixelSize(), 20);
    EXPECT_EQ(labels.front()->palette().color(QPalette::WindowText), Palette::ink());
}

TEST(SectionHeader, TrailingSitsAtTheTrailingEdgeOnTheTitlesBaseline) {
    auto* trailing = new QLabel(QStringLiteral("See all"));
    QFont small = trailing->font();
    small.setPointSizeF(11);
    trailing->setFont(small);
    SectionHeader header(QStringLiteral("Recent"), trailing);
    header.resize(400, header.sizeHint().height());
    header.show();
    const QLabel* title = header.findChildren<QLabel*>().front();
    EXPECT_EQ(trailing->parentWidget(), &header);
    EXPECT_EQ(trailing->geometry().right(), 399);
    EXPECT_EQ(baselineIn(*trailing), baselineIn(*title));
    EXPECT_GE(trailing->y(), 0);
    EXPECT_LE(trailing->geometry().bottom(), header.height() - 1);
}

TEST(LineIconView, DrawsItsIconInItsForegroundColour) {
    LineIconView view(LineIcon(IconPaths::play(), 1.6, true), QSize(22, 22), Palette::inkMuted());
    EXPECT_EQ(view.size(), QSize(22, 22));
    EXPECT_EQ(grabWidget(view),
              LineIcon(IconPaths::play(), 1.6, true).render(QSize(22, 22), Palette::inkMuted()));
    view.setColor(Palette::danger());
    EXPECT_TRUE(showsColor(grabWidget(view), 10, 11, Palette::danger()));
}
