#include "ui/design/Palette.h"
#include "ui/design/SlimScrollBarStyle.h"

#include "tests/ui/PixelChecks.h"
#include "tests/ui/Screenshots.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <memory>

using namespace kestro;
using kestro::test::showsColor;

namespace {

// A 300 × 200 scroll area over a column five times as tall, its bars in the
// slim style, shown in a window of its own.
struct ScrollingWindow {
    SlimScrollBarStyle style{QStyleFactory::create(QStringLiteral("Fusion"))};
    QWidget window;
    QScrollArea* area = new QScrollArea(&window);

    ScrollingWindow() {
        QPalette colours = window.palette();
        colours.setColor(QPalette::Window, Palette::canvas());
        window.setPalette(colours);
        window.resize(300, 200);
        auto* column = new QWidget;
        column->setFixedSize(280, 1000);
        area->setWidget(column);
        area->setGeometry(0, 0, 300, 200);
        area->verticalScrollBar()->setStyle(&style);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QScrollBar& bar() const { return *area->verticalScrollBar(); }

    QRect part(QStyle::SubControl control) const {
        QStyleOptionSlider option;
        option.initFrom(&bar());
        option.orientation = bar().orientation();
        option.minimum = bar().minimum();
        option.maximum = bar().maximum();
        option.sliderPosition = bar().sliderPosition();
        option.sliderValue = bar().value();
        option.pageStep = bar().pageStep();
        option.singleStep = bar().singleStep();
        option.upsideDown = bar().invertedAppearance();
        return style.subControlRect(QStyle::CC_ScrollBar, &option, control, &bar());
    }
};

}  // namespace

TEST(SlimScrollBarStyle, AThinRoundedThumbWithoutArrowsOrTroughUntilHovered) {
    ScrollingWindow scrolling;
    QScrollBar& bar = scrolling.bar();
    EXPECT_EQ(bar.width(), SlimScrollBarStyle::kExtent);
    EXPECT_TRUE(scrolling.part(QStyle::SC_ScrollBarSubLine).isEmpty());
    EXPECT_TRUE(scrolling.part(QStyle::SC_ScrollBarAddLine).isEmpty());
    EXPECT_EQ(scrolling.part(QStyle::SC_ScrollBarGroove), bar.rect());

    // At the top the thumb takes the bar's first fifth (a page of five):
    // muted ink in its middle, round at its end, nothing drawn below it.
    const QRect thumb = scrolling.part(QStyle::SC_ScrollBarSlider);
    EXPECT_EQ(thumb.top(), 0);
    EXPECT_NEAR(thumb.height(), bar.height() / 5.0, 2);
    const QImage idle = bar.grab().toImage();
    const int middle = SlimScrollBarStyle::kExtent / 2;
    EXPECT_TRUE(showsColor(idle, middle, thumb.center().y(), Palette::inkMuted()));
    EXPECT_FALSE(showsColor(idle, SlimScrollBarStyle::kThumbInset, SlimScrollBarStyle::kThumbInset,
                            Palette::inkMuted()));
    EXPECT_TRUE(showsColor(idle, middle, bar.height() - 4, Palette::canvas()));

    // The pointer over the bar brings up the trough.
    QTest::mouseMove(&bar, QPoint(middle, bar.height() - 20));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar.underMouse(); }));
    bar.repaint();
    const QImage hovered = bar.grab().toImage();
    EXPECT_TRUE(showsColor(hovered, middle, bar.height() - 20, Palette::hairline()));
    EXPECT_TRUE(showsColor(hovered, middle, thumb.center().y(), Palette::inkMuted()));
    test::keepScreenshot(bar, QStringLiteral("slim-scroll-bar-hovered"));
}

TEST(SlimScrollBarStyle, TheThumbDragsAndTheWheelScrolls) {
    ScrollingWindow scrolling;
    QScrollBar& bar = scrolling.bar();
    const QPoint grip = scrolling.part(QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseMove(&bar, grip + QPoint(0, 60));
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, grip + QPoint(0, 60));
    EXPECT_GT(bar.value(), 0);
    const int dragged = bar.value();
    // Sixty pixels of a 200 pixel bar move a 1000 pixel column about 300.
    EXPECT_NEAR(dragged, 60.0 * (bar.maximum() + bar.pageStep()) / bar.height(), 40);

    // A click in the trough below the thumb pages down.
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(SlimScrollBarStyle::kExtent / 2, 195));
    EXPECT_GT(bar.value(), dragged);
    const int paged = bar.value();

    // The wheel over the content scrolls back up.
    QWidget* viewport = scrolling.area->viewport();
    const QPoint inside(100, 100);
    QWheelEvent wheel(inside, viewport->mapToGlobal(inside), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    EXPECT_LT(bar.value(), paged);
}
