#include "ui/screens/home/HomeScreen.h"
#include "ui/screens/home/SaveButtonAppearance.h"
#include "ui/screens/home/WorkingVerbs.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

using namespace kestro;

namespace {

using Face = SaveButtonAppearance::Face;
using Kind = QuilloButtonStyle::Kind;

}  // namespace

TEST(SaveButtonAppearance, FollowsTheFieldTheCallAndTheConfirmation) {
    const struct {
        bool fieldEmpty;
        bool working;
        bool startedConfirm;
        SaveButtonAppearance appearance;
    } cases[] = {
        {true, false, false, {Face::save, Kind::primary, false, 0.5}},
        {false, false, false, {Face::save, Kind::primary, true, 1.0}},
        {false, true, false, {Face::working, Kind::primary, false, 1.0}},
        {true, true, false, {Face::working, Kind::primary, false, 0.5}},
        // The confirmation shows at full strength although the field was just emptied.
        {true, false, true, {Face::saved, Kind::success, false, 1.0}},
        {true, true, true, {Face::saved, Kind::success, false, 1.0}},
        {false, false, true, {Face::saved, Kind::success, false, 1.0}},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(testing::Message() << "empty " << expected.fieldEmpty << ", working " << expected.working
                                        << ", confirming " << expected.startedConfirm);
        EXPECT_EQ(
            SaveButtonAppearance::forState(expected.fieldEmpty, expected.working, expected.startedConfirm),
            expected.appearance);
    }
}

TEST(WorkingVerbs, GoRoundTheEightVerbsAndStartAgain) {
    QStringList shown;
    int index = 0;
    for (int step = 0; step < 10; ++step) {
        shown.append(WorkingVerbs::text(index));
        index = WorkingVerbs::next(index);
    }
    const QString ellipsis(QChar(0x2026));
    EXPECT_EQ(shown, (QStringList{
                         QStringLiteral("Reading") + ellipsis,
                         QStringLiteral("Sniffing") + ellipsis,
                         QStringLiteral("Whirring") + ellipsis,
                         QStringLiteral("Tinkering") + ellipsis,
                         QStringLiteral("Scheming") + ellipsis,
                         QStringLiteral("Hatching") + ellipsis,
                         QStringLiteral("Rummaging") + ellipsis,
                         QStringLiteral("Conjuring") + ellipsis,
                         QStringLiteral("Reading") + ellipsis,
                         QStringLiteral("Sniffing") + ellipsis,
                     }));
}

TEST(HomeScreen, OnlyABannerThatAppearsConfirmsAStart) {
    const std::optional<QString> none;
    const std::optional<QString> first = QStringLiteral("first");
    const std::optional<QString> second = QStringLiteral("second");
    EXPECT_TRUE(HomeScreen::confirmsStart(none, first));
    EXPECT_FALSE(HomeScreen::confirmsStart(first, second));
    EXPECT_FALSE(HomeScreen::confirmsStart(first, none));
    EXPECT_FALSE(HomeScreen::confirmsStart(none, none));
}
