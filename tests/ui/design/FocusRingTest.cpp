#include "ui/design/CapsuleButton.h"
#include "ui/design/FocusRing.h"
#include "ui/design/Fonts.h"
#include "ui/design/Palette.h"
#include "ui/design/QuilloButton.h"

#include "tests/ui/PixelChecks.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using namespace kestro;
using kestro::test::showsColor;

namespace {

// A row like the home screen's tier row: a field, then two chips, with room
// around the chips for their rings.
class FocusRingTest : public ::testing::Test {
protected:
    FocusRingTest() {
        auto* row = new QHBoxLayout(&window);
        row->setContentsMargins(10, 10, 10, 10);
        row->setSpacing(8);
        field = new QLineEdit(&window);
        row->addWidget(field);
        first = new CapsuleButton(QStringLiteral("480p"), Fonts::system(13, QFont::DemiBold), 14, 7, look());
        second =
            new CapsuleButton(QStringLiteral("Audio"), Fonts::system(13, QFont::DemiBold), 14, 7, look());
        row->addWidget(first);
        row->addWidget(second);
        window.setAutoFillBackground(true);
        QPalette colors = window.palette();
        colors.setColor(QPalette::Window, Palette::canvas());
        window.setPalette(colors);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    static CapsuleButton::Look look() {
        return {Palette::surfaceSunken(), Palette::ink(), Palette::hairline()};
    }

    // The chip and the room around it, where its ring would be.
    QImage around(const QWidget& chip) {
        return window.grab(chip.geometry().adjusted(-4, -4, 4, 4))
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    }

    QWidget window;
    QLineEdit* field = nullptr;
    CapsuleButton* first = nullptr;
    CapsuleButton* second = nullptr;
};

}  // namespace

TEST_F(FocusRingTest, OnlyKeyboardFocusDrawsTheRingOutsideTheShape) {
    field->setFocus(Qt::OtherFocusReason);
    const QImage unfocused = around(*first);

    // Tab from the field reaches the chip and rings it.
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(first->hasFocus());
    FocusRing* ring = FocusRing::of(*first);
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isShowing());
    const QImage focused = around(*first);
    EXPECT_NE(focused, unfocused);
    // The band lies just outside the capsule: 1 px left of the middle of its
    // left edge is accent, where the canvas showed before.
    const QPoint left(4 - 1, 4 + first->height() / 2);
    EXPECT_TRUE(showsColor(focused, left.x(), left.y(), Palette::accent(), 255, 8));
    EXPECT_TRUE(showsColor(unfocused, left.x(), left.y(), Palette::canvas(), 255, 8));
    // The chip itself is drawn as before.
    const QPoint inside(4 + 3, 4 + first->height() / 2);
    EXPECT_EQ(focused.pixel(inside), unfocused.pixel(inside));

    // The ring follows Tab and Backtab.
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(FocusRing::of(*second)->isShowing());
    EXPECT_FALSE(ring->isShowing());
    QTest::keyClick(second, Qt::Key_Backtab);
    EXPECT_TRUE(ring->isShowing());
    EXPECT_FALSE(FocusRing::of(*second)->isShowing());

    // A program moving the focus shows none, and after a click neither does
    // focus that Qt hands on with the Tab reason (from a widget going away).
    field->setFocus(Qt::OtherFocusReason);
    first->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(ring->isShowing());
    QTest::mouseClick(second, Qt::LeftButton);
    field->setFocus(Qt::OtherFocusReason);
    first->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(first->hasFocus());
    EXPECT_FALSE(ring->isShowing());
    EXPECT_EQ(around(*first), unfocused);
}

TEST_F(FocusRingTest, AClickLeavesTheFocusWhereItWasAndSpaceOrReturnPress) {
    field->setFocus(Qt::OtherFocusReason);
    QSignalSpy clicks(first, &QAbstractButton::clicked);
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(field->hasFocus());

    // Return on a focused button is the button's, even with a shortcut on Return.
    QShortcut returnShortcut(QKeySequence(Qt::Key_Return), &window);
    QSignalSpy shortcutFired(&returnShortcut, &QShortcut::activated);
    first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(first, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 2);
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 3);
    QTest::keyClick(first, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks.count(), 4);
    EXPECT_EQ(shortcutFired.count(), 0);

    // A disabled button takes no key.
    first->setEnabled(false);
    second->setFocus(Qt::TabFocusReason);
    QSignalSpy secondClicks(second, &QAbstractButton::clicked);
    second->setEnabled(true);
    QTest::keyClick(second, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(secondClicks.count(), 0);
}

TEST(FocusRing, TheBandIsTwoWideOutsideTheShape) {
    QPainterPath shape;
    shape.addRoundedRect(QRectF(10, 10, 40, 20), 10, 10);
    const QPainterPath band = FocusRing::band(shape);
    EXPECT_FALSE(band.contains(QPointF(30, 20)));
    EXPECT_TRUE(band.contains(QPointF(30, 8.9)));
    EXPECT_TRUE(band.contains(QPointF(51, 20)));
    EXPECT_FALSE(band.contains(QPointF(30, 7.5)));
    EXPECT_FALSE(band.contains(QPointF(53, 20)));
    EXPECT_TRUE(FocusRing::showsFor(Qt::TabFocusReason));
    EXPECT_TRUE(FocusRing::showsFor(Qt::BacktabFocusReason));
    EXPECT_FALSE(FocusRing::showsFor(Qt::MouseFocusReason));
    EXPECT_FALSE(FocusRing::showsFor(Qt::OtherFocusReason));
}
