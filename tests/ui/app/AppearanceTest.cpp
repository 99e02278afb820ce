#include "ui/app/AppIcon.h"
#include "ui/app/LightAppearance.h"
#include "ui/design/Palette.h"
#include "ui/window/Sidebar.h"

#include "tests/ui/PixelChecks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStyle>

using namespace kestro;
using kestro::test::isEmpty;

TEST(LightAppearance, IsLightWhateverTheDesktopTheme) {
    const QPalette before = QApplication::palette();
    QPalette dark;
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, Qt::black);
    dark.setColor(QPalette::Text, Qt::white);
    QApplication::setPalette(dark);

    LightAppearance::apply();
    QLineEdit field;
    EXPECT_EQ(field.palette().color(QPalette::Window), Palette::canvas());
    EXPECT_EQ(field.palette().color(QPalette::Base), Palette::surface());
    EXPECT_EQ(field.palette().color(QPalette::Text), Palette::ink());
    EXPECT_EQ(field.palette().color(QPalette::Highlight), Palette::accent());
    const auto* style = qobject_cast<const QProxyStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->baseStyle()->name(), QStringLiteral("fusion"));
    QApplication::setPalette(before);
}

TEST(AppIcon, IsDrawnFromTheInstalledDrawing) {
    const QImage icon = AppIcon::render(64);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(64, 64));
    // The tile's rounded corner is empty; its middle is drawn.
    EXPECT_TRUE(isEmpty(icon, QRect(2, 2, 2, 2)));
    EXPECT_EQ(icon.pixelColor(10, 32).alpha(), 255);
    EXPECT_FALSE(AppIcon::icon().isNull());
}

TEST(SidebarHeader, ClipsTheApplicationIconToARoundedSquare) {
    const QImage icon = Sidebar::headerIcon(AppIcon::icon(), 28, 7, 2.0);
    EXPECT_EQ(icon.size(), QSize(56, 56));
    EXPECT_EQ(icon.deviceIndependentSize(), QSizeF(28, 28));
    EXPECT_TRUE(isEmpty(icon, QRect(0, 0, 2, 2)));
    EXPECT_EQ(icon.pixelColor(28, 4).alpha(), 255);

    // Without an icon the header keeps the room, empty.
    const QImage none = Sidebar::headerIcon(QIcon(), 28, 7, 1.0);
    EXPECT_EQ(none.size(), QSize(28, 28));
    EXPECT_TRUE(isEmpty(none, none.rect()));
}
