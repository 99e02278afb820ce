#include "engine/Format.h"
#include "platform/core/ByteCountFormatter.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <limits>

using namespace kestro;

namespace {

Format audioOnly(std::optional<double> bitrate) {
    Format format;
    format.id = QStringLiteral("140");
    format.ext = QStringLiteral("m4a");
    format.vcodec = QStringLiteral("none");
    format.acodec = QStringLiteral("mp4a.40.2");
    format.bitrateKbps = bitrate;
    format.isAudioOnly = true;
    return format;
}

Format video(std::optional<QString> resolution, std::optional<double> fps, std::optional<std::int64_t> size) {
    Format format;
    format.id = QStringLiteral("137");
    format.ext = QStringLiteral("mp4");
    format.resolution = std::move(resolution);
    format.fps = fps;
    format.filesizeBytes = size;
    return format;
}

}  // namespace

TEST(FormatLabel, FollowsTheLabelRules) {
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        Format format;
        QString label;
    } cases[] = {
        {audioOnly(129.6), QStringLiteral("Audio • m4a 129 kbps")},
        {audioOnly(std::nullopt), QStringLiteral("Audio • m4a ")},
        {audioOnly(infinity), QStringLiteral("Audio • m4a ")},
        {audioOnly(1e300), QStringLiteral("Audio • m4a ")},
        {video(QStringLiteral("1920x1080"), 60.0, std::nullopt), QStringLiteral("1920x1080 • 60fps • mp4")},
        {video(QStringLiteral("1920x1080"), 30.0, std::nullopt), QStringLiteral("1920x1080 • mp4")},
        {video(QStringLiteral("1280x720"), 59.94, 12'500'000),
         QStringLiteral("1280x720 • 59fps • mp4 • 12.5 MB")},
        {video(QStringLiteral("720p"), infinity, std::nullopt), QStringLiteral("720p • mp4")},
        {video(std::nullopt, std::nullopt, std::nullopt), QStringLiteral("mp4")},
        {video(QString(), std::nullopt, std::nullopt), QStringLiteral(" • mp4")},
    };
    for (const auto& [format, label] : cases) {
        EXPECT_EQ(format.label(), label);
    }
}

TEST(ByteCountFormatter, WritesDecimalFileSizes) {
    const struct {
        std::int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "Zero KB"},
        {1, "1 byte"},
        {999, "999 bytes"},
        {1000, "1 KB"},
        {1500, "2 KB"},
        {999'499, "999 KB"},
        {999'999, "1 MB"},
        {1'048'576, "1 MB"},
        {1'500'000, "1.5 MB"},
        {12'345'678, "12.3 MB"},
        {1'000'000'000, "1 GB"},
        {3'265'000'000, "3.27 GB"},
        {2'000'000'000'000, "2 TB"},
        {-2048, "-2 KB"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(formatByteCount(bytes), QString::fromUtf8(text)) << bytes;
    }
}
