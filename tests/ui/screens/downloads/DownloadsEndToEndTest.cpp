#include "engine/YtDlpService.h"
#include "store/Store.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/ShowAndWait.h"
#include "tests/support/StoreRig.h"
#include "tests/support/WaitFor.h"
#include "ui/design/Palette.h"
#include "ui/screens/downloads/DownloadRow.h"
#include "ui/screens/downloads/DownloadsScreen.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace kestro;

namespace {

using Action = DownloadRow::Action;

// Downloads through the real engine take their time; a fault shows as a
// wait that runs out.
constexpr int kPatience = 60000;

// The processes whose parent is this one, living or not yet reaped.
QList<qint64> childProcesses() {
    const QString self = QString::number(QCoreApplication::applicationPid());
    QList<qint64> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isProcess = false;
        const qint64 pid = entry.toLongLong(&isProcess);
        QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
        if (!isProcess || !stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        // "pid (name) state ppid …", where the name may hold spaces and parentheses.
        const QString line = QString::fromUtf8(stat.readAll());
        const QStringList fields = line.mid(line.lastIndexOf(u')') + 2).split(u' ');
        if (fields.size() > 1 && fields.at(1) == self) {
            children.append(pid);
        }
    }
    std::sort(children.begin(), children.end());
    return children;
}

// The downloads screen on a real store with the real engine, downloading
// from a server on 127.0.0.1 into a temporary folder. Play is written down
// instead of opening a program.
class DownloadsEndToEndTest : public ::testing::Test, public test::StoreRig {
protected:
    static void SetUpTestSuite() {
        media = std::make_unique<QTemporaryDir>();
        test::MediaFixtures::mp4H264Aac(media->filePath(QStringLiteral("clip.mp4")));
        // Eight megabytes: at 400 KB a second the whole file would take 20 s.
        QFile blob(media->filePath(QStringLiteral("blob.mp4")));
        ASSERT_TRUE(blob.open(QIODevice::WriteOnly));
        QByteArray bytes(8 * 1000 * 1000, Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        blob.write(bytes);
        blob.close();
        server = std::make_unique<test::LocalHttpServer>(media->path());
    }

    static void TearDownTestSuite() {
        server.reset();
        media.reset();
    }

    DownloadsEndToEndTest() : StoreRig(YtDlpService::shared()) {}

    ~DownloadsEndToEndTest() override {
        for (const auto& item : store.activeDownloads()) {
            store.cancelDownload(item->id());
        }
        test::waitFor(store.waitForDownloads());
    }

    std::unique_ptr<DownloadsScreen> showScreen() {
        auto view = std::make_unique<DownloadsScreen>(store, [this](const QUrl& file) {
            opened.append(file);
            return true;
        });
        EXPECT_TRUE(test::showAndWait(*view, {1000, 800}));
        return view;
    }

    // Saves a link as the home screen's Save does and returns its download.
    std::shared_ptr<DownloadProgressState> save(const QUrl& link) {
        test::waitFor(store.quickDownload(link, QStringLiteral("best")));
        EXPECT_EQ(store.activeDownloads().size(), 1) << store.engineError().value_or(QString()).toStdString();
        return store.activeDownloads().isEmpty() ? nullptr : store.activeDownloads().first();
    }

    QList<QUrl> opened;

    static inline std::unique_ptr<QTemporaryDir> media;
    static inline std::unique_ptr<test::LocalHttpServer> server;
};

}  // namespace

TEST_F(DownloadsEndToEndTest, ASlowDownloadShowsItsProgressAndCancelStopsIt) {
    const QList<qint64> childrenBefore = childProcesses();
    auto view = showScreen();
    const auto item = save(server->url(QStringLiteral("blob.mp4?throttle=400000")));
    ASSERT_NE(item, nullptr);
    DownloadRow* row = view->row(item->id());
    ASSERT_NE(row, nullptr);

    // Downloading, with a speed and a byte count that grows.
    QStringList positions;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const DownloadMetrics& shown = row->metrics();
            if (row->statusText() == u"Downloading" &&
                (positions.isEmpty() || positions.last() != shown.position)) {
                positions.append(shown.position);
            }
            return positions.size() >= 3 && shown.speed.has_value();
        },
        kPatience))
        << positions.join(u", ").toStdString();
    EXPECT_EQ(row->statusTint(), Palette::accent());
    EXPECT_EQ(row->metrics().total, QStringLiteral("of 8 MB"));
    EXPECT_TRUE(row->metrics().speed->endsWith(QStringLiteral("/s")));
    EXPECT_GT(row->barFraction().value_or(0), 0.0);
    ASSERT_EQ(row->action(), Action::cancel);

    // Cancel takes the row away at once.
    QTest::mouseClick(row->actionButton(), Qt::LeftButton);
    EXPECT_TRUE(store.activeDownloads().isEmpty());
    EXPECT_TRUE(view->rows().isEmpty());
    EXPECT_EQ(view->row(item->id()), nullptr);

    // The engine stops the transfer: the file is never sent to its end, and
    // nothing the download started is left running.
    test::waitFor(store.waitForDownloads());
    EXPECT_EQ(item->state(), ItemState::cancelled());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const test::LocalHttpServer::Transfers transfers = server->transfers(QStringLiteral("blob.mp4"));
            return transfers.begun > 0 && transfers.ended == transfers.begun;
        },
        kPatience));
    EXPECT_EQ(server->transfers(QStringLiteral("blob.mp4")).complete, 0);
    EXPECT_EQ(childProcesses(), childrenBefore);
}

TEST_F(DownloadsEndToEndTest, AFailedDownloadIsRetriedOnceTheServerSendsTheFileAgain) {
    // While the flag file exists the server answers the page's probe and
    // then closes every connection before the first byte of the file.
    const QString refusing = media->filePath(QStringLiteral("refusing"));
    QFile flag(refusing);
    ASSERT_TRUE(flag.open(QIODevice::WriteOnly));
    flag.close();
    auto view = showScreen();
    const auto failed = save(server->url(QStringLiteral("clip.mp4?drop=0&while=refusing")));
    ASSERT_NE(failed, nullptr);
    test::waitFor(store.waitForDownloads());
    ASSERT_EQ(failed->state().kind(), ItemState::Kind::failed) << failed->state().text().toStdString();
    DownloadRow* row = view->row(failed->id());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->statusText(), QStringLiteral("Failed"));
    EXPECT_EQ(row->statusTint(), Palette::danger());
    EXPECT_EQ(row->metrics().timeLeft, std::nullopt);
    ASSERT_EQ(row->action(), Action::retry);

    // Served again: Retry probes the page, replaces the failed download by a
    // new one at the end of the list, and that one ends Done with Play.
    ASSERT_TRUE(QFile::remove(refusing));
    QTest::mouseClick(row->actionButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return store.activeDownloads().size() == 1 && store.activeDownloads().first() != failed; },
        kPatience))
        << store.engineError().value_or(QString()).toStdString();
    EXPECT_EQ(view->row(failed->id()), nullptr);
    const auto retried = store.activeDownloads().first();
    test::waitFor(store.waitForDownloads());
    ASSERT_EQ(retried->state(), ItemState::done()) << retried->state().text().toStdString();
    DownloadRow* done = view->row(retried->id());
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->statusText(), QStringLiteral("Done"));
    ASSERT_EQ(done->action(), Action::play);
    QTest::mouseClick(done->actionButton(), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), retried->localFileURL());
    EXPECT_TRUE(QFileInfo::exists(opened.first().toLocalFile()));
}
