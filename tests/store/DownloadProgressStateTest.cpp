#include "store/DownloadProgressState.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QSignalSpy>

using namespace kestro;

namespace {

DownloadProgress progress(std::int64_t done, std::optional<std::int64_t> total,
                          std::optional<std::int64_t> index = std::nullopt,
                          std::optional<std::int64_t> count = std::nullopt) {
    return DownloadProgress{done, total, std::nullopt, std::nullopt, index, count};
}

}  // namespace

TEST(DownloadProgressState, StartsQueuedWithTheLabelAsTitle) {
    DownloadProgressState state(QUrl(QStringLiteral("https://example.com/v")), QStringLiteral("best"),
                                QStringLiteral("1080p • mp4"));
    EXPECT_FALSE(state.id().isNull());
    EXPECT_EQ(state.title(), state.formatLabel());
    EXPECT_EQ(state.bytesDone(), 0);
    EXPECT_EQ(state.bytesTotal(), std::nullopt);
    EXPECT_EQ(state.speedBytesPerSecond(), std::nullopt);
    EXPECT_EQ(state.fragmentCount(), std::nullopt);
    EXPECT_EQ(state.state(), ItemState::queued());
    EXPECT_EQ(state.localFileURL(), std::nullopt);
}

TEST(DownloadProgressState, FractionPrefersFragmentsThenBytes) {
    const struct {
        DownloadProgress event;
        std::optional<double> fraction;
    } cases[] = {
        {progress(0, std::nullopt, 1, 4), 0.25},
        {progress(0, std::nullopt, 5, 4), 1.0},
        {progress(10, 1000, 1, 4), 0.25},
        {progress(50, 200, 3, 0), 0.25},
        {progress(300, 200), 1.5},
        {progress(50, 0), std::nullopt},
        {progress(50, std::nullopt), std::nullopt},
        {progress(50, 200, 3, std::nullopt), 0.25},
    };
    for (const auto& [event, fraction] : cases) {
        DownloadProgressState state{QUrl(), QString(), QString()};
        state.apply(event);
        EXPECT_EQ(state.fraction(), fraction) << event.bytesDone;
    }
}

TEST(DownloadProgressState, ProgressReplacesEveryMetric) {
    DownloadProgressState state{QUrl(), QString(), QString()};
    state.apply(DownloadProgress{100, 1000, 5.0, 2.0, std::nullopt, std::nullopt});
    state.apply(progress(200, std::nullopt));
    EXPECT_EQ(state.bytesDone(), 200);
    EXPECT_EQ(state.bytesTotal(), std::nullopt);
    EXPECT_EQ(state.speedBytesPerSecond(), std::nullopt);
    EXPECT_EQ(state.fraction(), std::nullopt);
}

TEST(DownloadProgressState, NotifiesOnlyOnChange) {
    DownloadProgressState state(QUrl(), QString(), QStringLiteral("label"));
    QSignalSpy stateSpy(&state, &DownloadProgressState::stateChanged);
    QSignalSpy titleSpy(&state, &DownloadProgressState::titleChanged);
    QSignalSpy bytesSpy(&state, &DownloadProgressState::bytesDoneChanged);

    state.apply(DownloadPostProcessing{QStringLiteral("Merger")});
    state.apply(DownloadPostProcessing{QStringLiteral("Merger")});
    EXPECT_EQ(stateSpy.count(), 1);
    state.apply(DownloadPostProcessing{QStringLiteral("Transcoding for playback")});
    EXPECT_EQ(stateSpy.count(), 2);

    state.setTitle(QStringLiteral("label"));
    EXPECT_EQ(titleSpy.count(), 0);
    state.apply(progress(0, std::nullopt));
    EXPECT_EQ(bytesSpy.count(), 0);
    state.apply(progress(1, std::nullopt));
    EXPECT_EQ(bytesSpy.count(), 1);
}

TEST(DownloadProgressState, StartedAndFinishedEventsInTheirOrder) {
    DownloadProgressState state(QUrl(), QString(), QStringLiteral("720p • mp4"));
    MediaInfo info;
    info.title = QStringLiteral("The clip");
    state.apply(DownloadStarted{info});
    EXPECT_EQ(state.title(), QStringLiteral("The clip"));
    EXPECT_EQ(state.formatLabel(), QStringLiteral("720p • mp4"));
    EXPECT_EQ(state.state(), ItemState::running());

    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/tmp/clip.mp4"));
    std::optional<QUrl> fileWhenDone;
    QObject::connect(&state, &DownloadProgressState::stateChanged, [&] {
        if (state.state() == ItemState::done()) {
            fileWhenDone = state.localFileURL();
        }
    });
    state.apply(DownloadFinished{file});
    EXPECT_EQ(fileWhenDone, file);
}

TEST(ItemState, ComparesCasesAndTexts) {
    EXPECT_EQ(ItemState::queued(), ItemState::queued());
    EXPECT_NE(ItemState::failed(QStringLiteral("a")), ItemState::failed(QStringLiteral("b")));
    EXPECT_NE(ItemState::failed(QStringLiteral("a")), ItemState::postProcessing(QStringLiteral("a")));
    EXPECT_TRUE(ItemState::postProcessing(QStringLiteral("x")).isActive());
    EXPECT_TRUE(ItemState::cancelled().isFinished());
}
