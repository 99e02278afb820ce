#include "ui/design/Fonts.h"
#include "ui/design/Palette.h"
#include "ui/design/QuilloButton.h"
#include "ui/design/QuilloButtonStyle.h"
#include "ui/icons/IconPaths.h"
#include "ui/icons/LineIcon.h"

#include "tests/ui/PixelChecks.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QPainter>
#include <QTest>
#include <QWidget>

using namespace kestro;
using kestro::test::isEmpty;
using kestro::test::showsColor;

namespace {

using Kind = QuilloButtonStyle::Kind;

// A label whose middle is solid foreground: a filled triangle in a 20 × 20
// frame. The button is then 60 × 48: the frame sits at (20, 14), its solid
// middle near (29, 24); (8, 24) is padding, on the fill away from the
// corners; column 0 is the outline's.
QuilloButtonLabel solidLabel() {
    return QuilloButtonLabel().addIcon(LineIcon(IconPaths::play(), 1.6, true), QSizeF(20, 20));
}
constexpr QSize kButtonSize(60, 48);
const QPoint kFillPixel(8, 24);
const QPoint kEdgePixel(0, 24);
const QPoint kLabelPixel(29, 24);

QImage renderButton(Kind kind, qreal pressAmount) {
    return QuilloButtonStyle(kind).render(kButtonSize, solidLabel(), Fonts::headlineFont(), pressAmount);
}

// The widget alone, without a window background behind it.
QImage grabButton(QuilloButton& button) {
    QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

}  // namespace

TEST(QuilloButtonStyle, EachKindDrawsItsColours) {
    const QColor none(Qt::transparent);
    const QColor white(Qt::white);
    // Pressed, the whole button is at 92 % (235 of 255); primary's fill is
    // accent at 90 % under that (211).
    const struct {
        Kind kind;
        qreal pressAmount;
        QColor fill;
        int fillAlpha;
        QColor edge;
        int edgeAlpha;
        QColor label;
        int labelAlpha;
    } cases[] = {
        {Kind::primary, 0, Palette::accent(), 255, Palette::accent(), 255, Palette::onAccent(), 255},
        {Kind::primary, 1, Palette::accent(), 211, Palette::accent(), 211, Palette::onAccent(), 235},
        {Kind::secondary, 0, Palette::surface(), 255, Palette::hairline(), 255, Palette::ink(), 255},
        {Kind::secondary, 1, Palette::surface(), 235, Palette::hairline(), 235, Palette::ink(), 235},
        {Kind::ghost, 0, none, 0, none, 0, Palette::ink(), 255},
        {Kind::ghost, 1, Palette::surfaceSunken(), 235, Palette::surfaceSunken(), 235, Palette::ink(), 235},
        {Kind::success, 0, Palette::success(), 255, Palette::success(), 255, white, 255},
        {Kind::success, 1, Palette::success(), 235, Palette::success(), 235, white, 235},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << static_cast<int>(expected.kind) << ", pressed " << expected.pressAmount);
        const QImage image = renderButton(expected.kind, expected.pressAmount);
        EXPECT_TRUE(showsColor(image, kFillPixel.x(), kFillPixel.y(), expected.fill, expected.fillAlpha));
        EXPECT_TRUE(showsColor(image, kEdgePixel.x(), kEdgePixel.y(), expected.edge, expected.edgeAlpha));
        EXPECT_TRUE(
            showsColor(image, kButtonSize.width() - 1, kEdgePixel.y(), expected.edge, expected.edgeAlpha));
        EXPECT_TRUE(showsColor(image, kLabelPixel.x(), kLabelPixel.y(), expected.label, expected.labelAlpha));
    }
}

TEST(QuilloButtonStyle, AnUnpressedGhostShowsOnlyItsLabel) {
    const QImage image = renderButton(Kind::ghost, 0);
    EXPECT_TRUE(isEmpty(image, QRect(0, 0, 20, 48)));
    EXPECT_TRUE(isEmpty(image, QRect(40, 0, 20, 48)));
    EXPECT_TRUE(isEmpty(image, QRect(0, 0, 60, 14)));
    EXPECT_TRUE(isEmpty(image, QRect(0, 34, 60, 14)));
}

TEST(QuilloButtonStyle, CornersAreRoundedWithRadiusFourteen) {
    const QImage image = renderButton(Kind::primary, 0);
    // The corner pixel lies outside a radius-14 arc, (5, 5) inside it.
    EXPECT_TRUE(showsColor(image, 0, 0, Palette::accent(), 0));
    EXPECT_TRUE(showsColor(image, 3, 3, Palette::accent(), 0));
    EXPECT_TRUE(showsColor(image, 5, 5, Palette::accent()));
    EXPECT_TRUE(showsColor(image, 14, 0, Palette::accent()));
}

TEST(QuilloButtonStyle, TheOutlineStaysInsideTheButton) {
    const QuilloButtonLabel label(QStringLiteral("Paste"));
    const QFont& font = Fonts::headlineFont();
    const QSizeF secondary = QuilloButtonStyle(Kind::secondary).size(label, font);
    EXPECT_EQ(secondary, QuilloButtonStyle(Kind::primary).size(label, font));
    EXPECT_EQ(secondary, label.size(font) + QSizeF(40, 28));

    // One pixel wide, on the outermost pixels; the next ones in are fill.
    const QImage image = renderButton(Kind::secondary, 0);
    EXPECT_TRUE(showsColor(image, 30, 0, Palette::hairline()));
    EXPECT_TRUE(showsColor(image, 30, 1, Palette::surface()));
    EXPECT_TRUE(showsColor(image, 30, 47, Palette::hairline()));
    EXPECT_TRUE(showsColor(image, 1, 24, Palette::surface()));
}

TEST(QuilloButtonStyle, ExtraOpacityDimsTheWholeButtonAsOneLayer) {
    QImage image(kButtonSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        QuilloButtonStyle(Kind::primary)
            .paint(painter, QRectF(QPointF(0, 0), QSizeF(kButtonSize)), solidLabel(), Fonts::headlineFont(),
                   0, 0.4);
    }
    // 40 % of 255: the label replaces the fill beneath it rather than
    // blending with it.
    EXPECT_TRUE(showsColor(image, kFillPixel.x(), kFillPixel.y(), Palette::accent(), 102));
    EXPECT_TRUE(showsColor(image, kLabelPixel.x(), kLabelPixel.y(), Palette::onAccent(), 102));
}

TEST(QuilloButtonStyle, TheLabelIsCentredInThePadding) {
    const QuilloButtonLabel label = solidLabel();
    // Twice as wide as the label needs: the icon frame moves to the middle.
    const QImage image =
        QuilloButtonStyle(Kind::ghost).render(QSize(120, 48), label, Fonts::headlineFont(), 0);
    EXPECT_TRUE(isEmpty(image, QRect(0, 0, 50, 48)));
    EXPECT_TRUE(showsColor(image, 59, 24, Palette::ink()));
    EXPECT_TRUE(isEmpty(image, QRect(70, 0, 50, 48)));
}

TEST(QuilloButtonStyle, PressingEasesOut) {
    const QEasingCurve curve = QuilloButtonStyle::pressCurve();
    EXPECT_NEAR(curve.valueForProgress(0), 0, 1e-6);
    EXPECT_NEAR(curve.valueForProgress(1), 1, 1e-6);
    // Fast at first, slow at the end.
    EXPECT_GT(curve.valueForProgress(0.25), 0.35);
    EXPECT_LT(curve.valueForProgress(0.9) - curve.valueForProgress(0.8), 0.05);
}

TEST(QuilloButton, HugsItsPaddedLabel) {
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* primary = new QuilloButton(Kind::primary, QStringLiteral("Queue 3"));
    auto* secondary = new QuilloButton(Kind::secondary, QStringLiteral("Queue 3"));
    row->addWidget(primary);
    row->addWidget(secondary);
    window.resize(800, 200);
    window.show();
    const QSizeF label = QuilloButtonLabel(QStringLiteral("Queue 3")).size(Fonts::headlineFont());
    EXPECT_EQ(primary->size(), secondary->size());
    EXPECT_NEAR(primary->width(), label.width() + 40, 1);
    EXPECT_NEAR(primary->height(), label.height() + 28, 1);
    EXPECT_EQ(primary->text(), QStringLiteral("Queue 3"));
}

TEST(QuilloButton, PressingFadesInThePressedLookAndReleasingFadesItOut) {
    QuilloButton button(Kind::ghost, solidLabel());
    button.resize(kButtonSize);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    EXPECT_TRUE(showsColor(grabButton(button), kFillPixel.x(), kFillPixel.y(), QColor(), 0));

    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(30, 24));
    ASSERT_TRUE(button.isDown());
    EXPECT_LT(button.pressAmount(), 1.0);  // it animates, it does not jump
    ASSERT_TRUE(QTest::qWaitFor([&] { return button.pressAmount() == 1.0; }, 5000));
    const QImage pressed = grabButton(button);
    EXPECT_TRUE(showsColor(pressed, kFillPixel.x(), kFillPixel.y(), Palette::surfaceSunken(), 235));
    EXPECT_TRUE(showsColor(pressed, kLabelPixel.x(), kLabelPixel.y(), Palette::ink(), 235));

    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(30, 24));
    EXPECT_GT(button.pressAmount(), 0.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button.pressAmount() == 0.0; }, 5000));
    const QImage released = grabButton(button);
    EXPECT_TRUE(showsColor(released, kFillPixel.x(), kFillPixel.y(), QColor(), 0));
    EXPECT_TRUE(showsColor(released, kLabelPixel.x(), kLabelPixel.y(), Palette::ink()));
}

TEST(QuilloButton, ChangingTheKindRepaintsWithTheNewColours) {
    QuilloButton button(Kind::primary, solidLabel());
    button.resize(kButtonSize);
    EXPECT_TRUE(showsColor(grabButton(button), kFillPixel.x(), kFillPixel.y(), Palette::accent()));
    button.setKind(Kind::success);
    EXPECT_TRUE(showsColor(grabButton(button), kFillPixel.x(), kFillPixel.y(), Palette::success()));
    button.setOpacity(0.5);
    EXPECT_TRUE(showsColor(grabButton(button), kFillPixel.x(), kFillPixel.y(), Palette::success(), 128));
}
