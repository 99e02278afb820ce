#include "ui/design/Palette.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kestro;

TEST(Palette, EveryColourHasItsDesignValue) {
    const struct {
        const char* name;
        const QColor& color;
        double red, green, blue;
        const char* nearest8Bit;
    } colours[] = {
        {"canvas", Palette::canvas(), 0.965, 0.953, 0.937, "#f6f3ef"},
        {"surface", Palette::surface(), 1, 1, 1, "#ffffff"},
        {"surfaceSunken", Palette::surfaceSunken(), 0.953, 0.937, 0.918, "#f3efea"},
        {"hairline", Palette::hairline(), 0.882, 0.871, 0.851, "#e1ded9"},
        {"ink", Palette::ink(), 0.063, 0.078, 0.110, "#10141c"},
        {"inkSecondary", Palette::inkSecondary(), 0.231, 0.255, 0.298, "#3b414c"},
        {"inkMuted", Palette::inkMuted(), 0.451, 0.482, 0.541, "#737b8a"},
        {"neutral", Palette::neutral(), 0.447, 0.447, 0.447, "#727272"},
        {"accent", Palette::accent(), 0.435, 0.392, 0.898, "#6f64e5"},
        {"onAccent", Palette::onAccent(), 1, 1, 1, "#ffffff"},
        {"success", Palette::success(), 0.078, 0.498, 0.318, "#147f51"},
        {"warning", Palette::warning(), 0.890, 0.522, 0.075, "#e38513"},
        {"danger", Palette::danger(), 0.812, 0.224, 0.220, "#cf3938"},
    };
    // QColor keeps 16 bits a channel.
    constexpr double kTolerance = 1.0 / 65535;
    for (const auto& [name, color, red, green, blue, nearest8Bit] : colours) {
        SCOPED_TRACE(name);
        EXPECT_EQ(color.spec(), QColor::Rgb);
        EXPECT_NEAR(color.redF(), red, kTolerance);
        EXPECT_NEAR(color.greenF(), green, kTolerance);
        EXPECT_NEAR(color.blueF(), blue, kTolerance);
        EXPECT_EQ(color.alpha(), 255);
        EXPECT_EQ(color.name().toStdString(), nearest8Bit);
    }
}
