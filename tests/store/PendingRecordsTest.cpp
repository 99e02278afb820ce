#include "store/PendingRecords.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kestro;

namespace {

PendingRecord record(const QString& title, const QDateTime& writtenAt) {
    return PendingRecord{QUuid::createUuid(),
                         QUrl(QStringLiteral("https://a.example/watch?v=1&list=2")),
                         title,
                         QStringLiteral("720p • mp4"),
                         QUrl::fromLocalFile(QStringLiteral("/downloads/%1 [1].mp4").arg(title)),
                         writtenAt};
}

}  // namespace

TEST(PendingRecords, KeepsEachRecordInAFileOfItsOwnUntilItIsRemoved) {
    QTemporaryDir folder;
    const PendingRecords records(folder.filePath(QStringLiteral("state/pending-records")));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const PendingRecord older = record(QStringLiteral("Ünïcode “title” / with a slash"), now.addSecs(-5));
    const PendingRecord newer = record(QStringLiteral("Newer"), now);

    ASSERT_TRUE(records.write(newer));
    ASSERT_TRUE(records.write(older));

    const QList<PendingRecord> all = records.all();
    ASSERT_EQ(all.size(), 2);
    EXPECT_TRUE(all[0].describesSameFile(older));
    EXPECT_EQ(all[0].writtenAt, older.writtenAt);
    EXPECT_TRUE(all[1].describesSameFile(newer));
    EXPECT_EQ(QDir(records.folder()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // A second write replaces the first, whole.
    PendingRecord renamed = newer;
    renamed.localFile = QUrl::fromLocalFile(QStringLiteral("/downloads/Newer [1] (2).mp4"));
    ASSERT_TRUE(records.write(renamed));
    EXPECT_TRUE(records.read(newer.downloadID)->describesSameFile(renamed));

    records.remove(newer.downloadID);
    records.remove(newer.downloadID);
    EXPECT_EQ(records.read(newer.downloadID), std::nullopt);
    ASSERT_EQ(records.all().size(), 1);
    EXPECT_EQ(records.all().first().downloadID, older.downloadID);
}

// A file that holds no record, whatever put it there, is passed over and
// left for a person to look at.
TEST(PendingRecords, PassesOverAFileThatHoldsNoRecord) {
    QTemporaryDir folder;
    const PendingRecords records(folder.path());
    const PendingRecord kept = record(QStringLiteral("Kept"), QDateTime::currentDateTimeUtc());
    ASSERT_TRUE(records.write(kept));
    const struct {
        const char* name;
        QByteArray bytes;
    } strays[] = {
        {"garbage.json", QByteArray(300, '\xff')},
        {"cut-short.json", kept.toJson().left(20)},
        // Another download's record under this one's name.
        {"00000000-0000-0000-0000-000000000001.json", kept.toJson()},
    };
    for (const auto& [name, bytes] : strays) {
        QFile stray(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
        stray.write(bytes);
    }

    const QList<PendingRecord> all = records.all();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.first().downloadID, kept.downloadID);
    for (const auto& stray : strays) {
        EXPECT_TRUE(QFile::exists(folder.filePath(QString::fromLatin1(stray.name)))) << stray.name;
    }
}

TEST(PendingRecords, LiveInTheStateFolderOfTheApplication) {
    EXPECT_EQ(PendingRecords::defaultFolder(), qEnvironmentVariable("XDG_STATE_HOME") + QLatin1Char('/') +
                                                   QCoreApplication::applicationName() +
                                                   QStringLiteral("/pending-records"));
}
