#include "store/ShownText.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

using namespace kestro;

TEST(ShownText, DropsTheControlsThatTurnTheDirectionOfText) {
    const struct {
        const char* what;
        QString outside;
        QString shown;
    } cases[] = {
        // Shown as "Holiday exe.mp4" with the override in place.
        {"right-to-left override", QStringLiteral("Holiday \u202E4pm.exe"),
         QStringLiteral("Holiday 4pm.exe")},
        {"every embedding, override and isolate",
         QStringLiteral("a\u202Ab\u202Bc\u202Cd\u202De\u202Ef\u2066g\u2067h\u2068i\u2069j"),
         QStringLiteral("abcdefghij")},
        {"only controls", QStringLiteral("\u202E\u2069"), QString()},
        // Letters of right-to-left scripts and the marks that only place
        // neutral signs are text, not controls.
        {"Hebrew and Arabic letters",
         QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627"),
         QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627")},
        {"direction marks", QStringLiteral("a\u200Eb\u200Fc"), QStringLiteral("a\u200Eb\u200Fc")},
        {"neighbours of the ranges", QStringLiteral("\u2029\u202F\u2065\u206A"),
         QStringLiteral("\u2029\u202F\u2065\u206A")},
        {"plain text", QStringLiteral("Tom & Jerry (2) [x].mp4"), QStringLiteral("Tom & Jerry (2) [x].mp4")},
        {"empty", QString(), QString()},
    };
    for (const auto& [what, outside, shown] : cases) {
        EXPECT_EQ(shownText(outside), shown) << what;
    }
}
