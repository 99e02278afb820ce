#include "ui/screens/settings/AppVersion.h"
#include "ui/screens/settings/CookieFileRemoval.h"
#include "ui/screens/settings/RelativeDate.h"
#include "ui/screens/settings/SubtitleLanguages.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

using namespace kestro;

namespace {

struct LanguagesCase {
    const char* typed;
    QStringList stored;
    const char* shown;
};

TEST(SubtitleLanguagesTest, TypedTextBecomesTheTrimmedPiecesBetweenCommas) {
    const QList<LanguagesCase> cases{
        {"en", {QStringLiteral("en")}, "en"},
        {"en , nl ,es", {QStringLiteral("en"), QStringLiteral("nl"), QStringLiteral("es")}, "en, nl, es"},
        {"\ten,\tnl\t", {QStringLiteral("en"), QStringLiteral("nl")}, "en, nl"},
        {",,,", {}, ""},
        {" , ,\t, ", {}, ""},
        {"", {}, ""},
        {"EN, en, en", {QStringLiteral("EN"), QStringLiteral("en"), QStringLiteral("en")}, "EN, en, en"},
        {"pt-BR,,zh-Hans,", {QStringLiteral("pt-BR"), QStringLiteral("zh-Hans")}, "pt-BR, zh-Hans"},
        // Only spaces and tabs are trimmed: a line break stays in its piece.
        {"en,\nnl", {QStringLiteral("en"), QStringLiteral("\nnl")}, "en, \nnl"},
        {"not a language at all", {QStringLiteral("not a language at all")}, "not a language at all"},
    };
    for (const LanguagesCase& entry : cases) {
        const QStringList stored = SubtitleLanguages::parse(QString::fromUtf8(entry.typed));
        EXPECT_EQ(stored, entry.stored) << entry.typed;
        EXPECT_EQ(SubtitleLanguages::text(stored), QString::fromUtf8(entry.shown)) << entry.typed;
        // The shown form reads back as the same list.
        EXPECT_EQ(SubtitleLanguages::parse(SubtitleLanguages::text(stored)), stored) << entry.typed;
    }
}

TEST(SubtitleLanguagesTest, FiveThousandCommasGiveAnEmptyList) {
    EXPECT_TRUE(SubtitleLanguages::parse(QString(5000, QLatin1Char(','))).isEmpty());
    EXPECT_EQ(SubtitleLanguages::parse(QString(5000, QLatin1Char(',')) + QStringLiteral("de")),
              QStringList{QStringLiteral("de")});
}

// Wednesday 10 June 2020, 10:00 in UTC; weeks start on Monday unless a case
// says otherwise.
const QDateTime kNow(QDate(2020, 6, 10), QTime(10, 0), QTimeZone::utc());

QDateTime at(int year, int month, int day, int hour, int minute = 0, int second = 0, int msec = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec), QTimeZone::utc());
}

struct DateCase {
    QDateTime date;
    const char* text;
};

TEST(RelativeDateTest, NamesNearDaysAndCountsTheRestInTheirLargestUnit) {
    const QList<DateCase> cases{
        {kNow, "now"},
        {kNow.addMSecs(400), "now"},
        {kNow.addMSecs(600), "in 1 second"},
        {kNow.addSecs(-1), "1 second ago"},
        {kNow.addSecs(-45), "45 seconds ago"},
        {kNow.addSecs(-60), "1 minute ago"},
        {kNow.addSecs(-89), "1 minute ago"},
        {kNow.addSecs(-90), "2 minutes ago"},
        {kNow.addSecs(-59 * 60 - 40), "60 minutes ago"},
        {kNow.addSecs(2 * 3600), "in 2 hours"},
        {kNow.addSecs(2 * 3600 + 29 * 60), "in 2 hours"},
        {kNow.addSecs(2 * 3600 + 30 * 60), "in 3 hours"},
        {kNow.addSecs(-3600), "1 hour ago"},
        // Within a day the hours count, whether or not midnight lies between.
        {at(2020, 6, 9, 23), "11 hours ago"},
        {at(2020, 6, 10, 23, 59), "in 14 hours"},
        {at(2020, 6, 11, 9), "in 23 hours"},
        // A day or more: the days crossed.
        {at(2020, 6, 9, 10), "yesterday"},
        {at(2020, 6, 9, 0, 0, 1), "yesterday"},
        {at(2020, 6, 8, 23), "2 days ago"},
        {at(2020, 6, 11, 10), "tomorrow"},
        {at(2020, 6, 11, 23, 59), "tomorrow"},
        {at(2020, 6, 12, 9, 59), "in 2 days"},
        {at(2020, 6, 7, 10), "3 days ago"},
        {at(2020, 6, 4, 10), "6 days ago"},
        // Seven days and more: weeks, counted from the week's edges.
        {at(2020, 6, 3, 10), "last week"},
        {at(2020, 6, 1, 0, 0, 1), "last week"},
        {at(2020, 5, 27, 10), "2 weeks ago"},
        {at(2020, 6, 17, 10), "next week"},
        {at(2020, 6, 24, 10), "in 2 weeks"},
        // Months and years.
        {at(2020, 5, 10, 10), "last month"},
        {at(2020, 4, 10, 10), "2 months ago"},
        {at(2020, 7, 10, 10), "next month"},
        {at(2019, 6, 10, 10), "last year"},
        {at(2018, 1, 1, 0), "2 years ago"},
        {at(2021, 6, 10, 10), "next year"},
        {at(2030, 6, 10, 10), "in 10 years"},
    };
    for (const DateCase& entry : cases) {
        EXPECT_EQ(RelativeDate::text(entry.date, kNow, Qt::Monday), QString::fromUtf8(entry.text))
            << entry.date.toString(Qt::ISODateWithMs).toStdString();
    }
}

TEST(RelativeDateTest, WeeksFollowTheirFirstDayAndTimeZones) {
    // Sunday 31 May: the week before when weeks start on Sunday, two weeks
    // back when they start on Monday.
    EXPECT_EQ(RelativeDate::text(at(2020, 5, 31, 12), kNow, Qt::Sunday), QStringLiteral("last week"));
    EXPECT_EQ(RelativeDate::text(at(2020, 5, 31, 12), kNow, Qt::Monday), QStringLiteral("2 weeks ago"));

    // Days are counted in now's time zone: 03:00 on the 9th in UTC is 23:00
    // on the 8th in New York, where now is 06:00 on the 10th.
    const QTimeZone newYork("America/New_York");
    ASSERT_TRUE(newYork.isValid());
    EXPECT_EQ(RelativeDate::text(at(2020, 6, 9, 3), kNow, Qt::Monday), QStringLiteral("yesterday"));
    EXPECT_EQ(RelativeDate::text(at(2020, 6, 9, 3), kNow.toTimeZone(newYork), Qt::Monday),
              QStringLiteral("2 days ago"));

    EXPECT_TRUE(RelativeDate::text(QDateTime(), kNow).isEmpty());
}

TEST(AppVersionTest, TheBuildsVersionOrTheFallback) {
    EXPECT_EQ(AppVersion::of(QStringLiteral("2.4.1")), QStringLiteral("2.4.1"));
    EXPECT_EQ(AppVersion::of(QString()), QStringLiteral("0.1.0"));
}

// A cookie folder with a file inside, a file beside it, and links between them.
class CookieFileRemovalTest : public ::testing::Test {
protected:
    CookieFileRemovalTest() {
        EXPECT_TRUE(QDir(root.path()).mkpath(QStringLiteral("cookies/sub")));
        write(cookies() + QStringLiteral("/a.com.cookies.txt"));
        write(cookies() + QStringLiteral("/sub/b.com.cookies.txt"));
        write(root.filePath(QStringLiteral("secret.txt")));
    }

    QString cookies() const { return root.filePath(QStringLiteral("cookies")); }
    static void write(const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write("# Netscape HTTP Cookie File\n");
    }
    static QUrl file(const QString& path) { return QUrl::fromLocalFile(path); }

    QTemporaryDir root;
};

TEST_F(CookieFileRemovalTest, RemovesOnlyFilesThatResolveInsideTheFolder) {
    const QString inside = cookies() + QStringLiteral("/a.com.cookies.txt");
    const QString secret = root.filePath(QStringLiteral("secret.txt"));
    ASSERT_TRUE(QFile::link(secret, cookies() + QStringLiteral("/link-out.cookies.txt")));
    ASSERT_TRUE(QFile::link(root.path(), cookies() + QStringLiteral("/up")));

    struct Case {
        QString path;
        bool removable;
    };
    const QList<Case> cases{
        {secret, false},
        {cookies() + QStringLiteral("/../secret.txt"), false},
        {cookies() + QStringLiteral("/link-out.cookies.txt"), false},
        {cookies() + QStringLiteral("/up/secret.txt"), false},
        {cookies(), false},
        {cookies() + QStringLiteral("/sub"), false},
        {cookies() + QStringLiteral("/gone.cookies.txt"), false},
        {cookies() + QStringLiteral("/sub/b.com.cookies.txt"), true},
        {cookies() + QStringLiteral("/sub/../a.com.cookies.txt"), true},
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(!CookieFileRemoval::pathInside(file(entry.path), cookies()).isEmpty(), entry.removable)
            << entry.path.toStdString();
    }
    EXPECT_TRUE(CookieFileRemoval::pathInside(QUrl(QStringLiteral("https://a.com/x")), cookies()).isEmpty());
    EXPECT_TRUE(CookieFileRemoval::pathInside(file(inside), QString()).isEmpty());

    EXPECT_FALSE(
        CookieFileRemoval::remove(file(cookies() + QStringLiteral("/link-out.cookies.txt")), cookies()));
    EXPECT_FALSE(CookieFileRemoval::remove(file(cookies() + QStringLiteral("/up/secret.txt")), cookies()));
    EXPECT_TRUE(QFileInfo::exists(secret));
    EXPECT_TRUE(CookieFileRemoval::remove(file(inside), cookies()));
    EXPECT_FALSE(QFileInfo::exists(inside));
    EXPECT_FALSE(CookieFileRemoval::remove(file(inside), cookies()));
}

TEST_F(CookieFileRemovalTest, AFolderReachedThroughALinkCountsAsItself) {
    // The user's data folder may itself sit behind a link.
    const QString linkedFolder = root.filePath(QStringLiteral("linked-cookies"));
    ASSERT_TRUE(QFile::link(cookies(), linkedFolder));
    const QString inside = cookies() + QStringLiteral("/a.com.cookies.txt");
    EXPECT_EQ(CookieFileRemoval::pathInside(file(inside), linkedFolder),
              QFileInfo(inside).canonicalFilePath());
    EXPECT_TRUE(
        CookieFileRemoval::remove(file(linkedFolder + QStringLiteral("/sub/b.com.cookies.txt")), cookies()));
}

}  // namespace
