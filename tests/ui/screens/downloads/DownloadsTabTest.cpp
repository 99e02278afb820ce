#include "tests/ui/ApplicationFixture.h"

#include "engine/EngineError.h"
#include "engine/Format.h"
#include "engine/MediaInfo.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/WaitFor.h"
#include "ui/screens/downloads/DownloadRow.h"
#include "ui/screens/downloads/DownloadsScreen.h"
#include "ui/window/Sidebar.h"
#include "ui/window/SidebarRow.h"

#include <QAbstractButton>
#include <exception>

using namespace kestro;
using kestro::test::ApplicationFixture;

namespace {

// The downloads tab in the main window, whose screen is made again each
// time the tab is chosen.
class DownloadsTabTest : public ApplicationFixture {
protected:
    static Format format() {
        Format chosen;
        chosen.id = QStringLiteral("18");
        chosen.ext = QStringLiteral("mp4");
        return chosen;
    }

    void choose(Tab tab) { QTest::mouseClick(&view().sidebar().row(tab), Qt::LeftButton); }

    // The Queue tab's row of the download, shown and laid out.
    DownloadRow* shownRow(const QUuid& id) {
        auto* screen = qobject_cast<DownloadsScreen*>(view().detail());
        if (screen == nullptr) {
            ADD_FAILURE() << "the Queue tab shows no downloads screen";
            return nullptr;
        }
        DownloadRow* row = screen->row(id);
        EXPECT_TRUE(row != nullptr &&
                    QTest::qWaitFor([&] { return !row->actionButton()->visibleRegion().isEmpty(); }));
        return row;
    }
};

}  // namespace

TEST_F(DownloadsTabTest, RetryThenATabSwitchAndRetryAgainStartsOneDownload) {
    showWindow();
    store().startDownload(QUrl(QStringLiteral("https://a.example/v")), format());
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.runs.size() == 1; }));
    const auto failed = store().activeDownloads().first();
    engine.runs[0].finish(std::make_exception_ptr(EngineError::downloadFailed(QStringLiteral("refused"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed->state().kind() == ItemState::Kind::failed; }));
    engine.probeResult.formats = {format()};
    engine.holdProbes();

    // Retry on the Queue tab; the probe is still on its way when the user
    // goes Home and back and clicks Retry on the screen made again.
    choose(Tab::downloads);
    DownloadRow* row = shownRow(failed->id());
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->action(), DownloadRow::Action::retry);
    QTest::mouseClick(row->actionButton(), Qt::LeftButton);
    ASSERT_EQ(engine.probes.size(), 1);
    choose(Tab::home);
    EXPECT_EQ(qobject_cast<DownloadsScreen*>(view().detail()), nullptr);
    choose(Tab::downloads);
    row = shownRow(failed->id());
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->action(), DownloadRow::Action::retry);
    QTest::mouseClick(row->actionButton(), Qt::LeftButton);
    EXPECT_EQ(engine.probes.size(), 1);

    // The one probe answers: one new download takes the failed one's place.
    engine.releaseProbes();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        engine.failRuns();
        return engine.requests.size() >= 2 && store().activeCount() == 0;
    }));
    test::waitFor(store().waitForDownloads());
    EXPECT_EQ(engine.probes.size(), 1);
    EXPECT_EQ(engine.requests.size(), 2);
    ASSERT_EQ(store().activeDownloads().size(), 1);
    EXPECT_NE(store().activeDownloads().first(), failed);
}
