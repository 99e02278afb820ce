#include "store/QualityTier.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

using namespace kestro;

TEST(QualityTier, AStoredSelectorFindsItsTierAndAnythingElseTheDefault) {
    const struct {
        QString formatID;
        QualityTier tier;
    } cases[] = {
        {QStringLiteral("bestvideo[height<=2160]+bestaudio/best[height<=2160]"), QualityTier::k4},
        {QStringLiteral("bestvideo[height<=1080]+bestaudio/best[height<=1080]"), QualityTier::p1080},
        {QStringLiteral("bestvideo[height<=720]+bestaudio/best[height<=720]"), QualityTier::p720},
        {QStringLiteral("bestvideo[height<=480]+bestaudio/best[height<=480]"), QualityTier::p480},
        {QStringLiteral("bestaudio[ext=m4a]/bestaudio"), QualityTier::audio},
        // The preferences' own default, a format of a page, and near misses.
        {QStringLiteral("best"), QualityTier::p1080},
        {QStringLiteral("137"), QualityTier::p1080},
        {QStringLiteral("BESTAUDIO[ext=m4a]/bestaudio"), QualityTier::p1080},
        {QStringLiteral(" bestaudio[ext=m4a]/bestaudio"), QualityTier::p1080},
        {QString(), QualityTier::p1080},
    };
    for (const auto& expected : cases) {
        EXPECT_EQ(tierForFormatID(expected.formatID), expected.tier) << expected.formatID.toStdString();
    }
}

TEST(QualityTier, ALabelNamesATierOnlyAsWritten) {
    EXPECT_EQ(qualityTierFromLabel(QStringLiteral("4K")), QualityTier::k4);
    EXPECT_EQ(qualityTierFromLabel(QStringLiteral("Audio")), QualityTier::audio);
    EXPECT_EQ(qualityTierFromLabel(QStringLiteral("4k")), std::nullopt);
    EXPECT_EQ(qualityTierFromLabel(QStringLiteral("audio")), std::nullopt);
    EXPECT_EQ(qualityTierFromLabel(QStringLiteral("1080")), std::nullopt);
}
