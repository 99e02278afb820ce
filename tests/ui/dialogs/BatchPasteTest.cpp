#include "engine/YtDlpService.h"
#include "platform/persistence/ModelContainer.h"
#include "platform/persistence/ModelContext.h"
#include "store/LibraryItem.h"
#include "store/Store.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/StoreRig.h"
#include "tests/support/WaitFor.h"
#include "tests/ui/ApplicationFixture.h"
#include "tests/ui/Screenshots.h"
#include "ui/design/Fonts.h"
#include "ui/design/ParagraphView.h"
#include "ui/design/QuilloButton.h"
#include "ui/design/ShrinkingLabel.h"
#include "ui/dialogs/BatchPasteDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kestro;

namespace {

constexpr int kPatience = 60000;

class BatchPasteTest : public test::ApplicationFixture {
protected:
    BatchPasteDialog& presentSheet() {
        store().setShowBatchPaste(true);
        auto* sheet = qobject_cast<BatchPasteDialog*>(view().batchPasteSheet());
        EXPECT_NE(sheet, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet));
        return *sheet;
    }
};

}  // namespace

TEST_F(BatchPasteTest, TheCountIsTheLinksTheQueueWillStart) {
    showWindow();
    BatchPasteDialog& sheet = presentSheet();
    const struct {
        QString text;
        qsizetype count;
        QString line;
    } cases[] = {
        {QString(), 0, QStringLiteral("0 links detected")},
        {QStringLiteral("https://a.example/1"), 1, QStringLiteral("1 link detected")},
        {QStringLiteral("https://a.example/1 http://b.example/2"), 2, QStringLiteral("2 links detected")},
        {QStringLiteral("https://a.example/1\nhttps://a.example/1\n"), 2, QStringLiteral("2 links detected")},
        {QStringLiteral("HTTPS://a.example/1\nvideo.example/watch\nftp://c.example/f\njust words"), 0,
         QStringLiteral("0 links detected")},
    };
    for (const auto& [text, count, line] : cases) {
        SCOPED_TRACE(text.toStdString());
        sheet.editor().setPlainText(text);
        EXPECT_EQ(sheet.linkCount(), count);
        EXPECT_EQ(sheet.countLine().text(), line);
        EXPECT_EQ(sheet.queueButton().label().plainText(), QStringLiteral("Queue %1").arg(count));
        EXPECT_EQ(sheet.queueButton().isEnabled(), count > 0);
        EXPECT_EQ(sheet.queueButton().opacity(), count > 0 ? 1.0 : BatchPasteDialog::kDisabledOpacity);
    }
    // Nothing to queue: a click on the dimmed button does nothing.
    QTest::mouseClick(&sheet.queueButton(), Qt::LeftButton);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_TRUE(engine.requests.isEmpty());
}

TEST_F(BatchPasteTest, PasteReplacesTheTextOnlyWhenTheClipboardHoldsSome) {
    showWindow();
    BatchPasteDialog& sheet = presentSheet();
    QTest::keyClicks(&sheet.editor(), QStringLiteral("https://typed.example/1"));
    EXPECT_EQ(sheet.linkCount(), 1);

    QApplication::clipboard()->clear();
    QTest::mouseClick(&sheet.pasteButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.editor().toPlainText(), QStringLiteral("https://typed.example/1"));

    QApplication::clipboard()->setText(QStringLiteral("https://a.example/1\nhttps://b.example/2"));
    QTest::mouseClick(&sheet.pasteButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.editor().toPlainText(), QStringLiteral("https://a.example/1\nhttps://b.example/2"));
    EXPECT_EQ(sheet.linkCount(), 2);
    test::keepScreenshot(sheet, QStringLiteral("batch-paste"));
}

TEST_F(BatchPasteTest, QueueHandsTheLinksOverClosesAndTheNextSheetStartsEmpty) {
    showWindow();
    BatchPasteDialog& sheet = presentSheet();
    const QPointer<BatchPasteDialog> first(&sheet);
    sheet.editor().setPlainText(QStringLiteral("https://a.example/1 not-a-link\thttps://b.example/2\n"));
    QTest::mouseClick(&sheet.queueButton(), Qt::LeftButton);
    EXPECT_FALSE(store().showBatchPaste());
    EXPECT_EQ(view().batchPasteSheet(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first == nullptr; }));
    // Queued in their order, without a probe, one download after the other.
    ASSERT_TRUE(QTest::qWaitFor([&] { return store().activeDownloads().size() == 2; }));
    EXPECT_EQ(store().activeDownloads()[0]->url(), QUrl(QStringLiteral("https://a.example/1")));
    EXPECT_EQ(store().activeDownloads()[1]->url(), QUrl(QStringLiteral("https://b.example/2")));
    EXPECT_TRUE(engine.probes.isEmpty());

    BatchPasteDialog& again = presentSheet();
    EXPECT_TRUE(again.editor().toPlainText().isEmpty());
    EXPECT_EQ(again.linkCount(), 0);
    for (qsizetype run = 0; run < 2; ++run) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return engine.runs.size() > run; }));
        engine.runs[run].finish(std::make_exception_ptr(EngineError::downloadFailed(QStringLiteral("over"))));
    }
}

TEST_F(BatchPasteTest, TenThousandLinesAreCountedAndQueuedAlike) {
    showWindow();
    BatchPasteDialog& sheet = presentSheet();
    QString text;
    for (int i = 0; i < 10000; ++i) {
        text += i % 10 == 0 ? QStringLiteral("note %1\n").arg(i)
                            : QStringLiteral("https://v.example/%1\n").arg(i);
    }
    QApplication::clipboard()->setText(text);
    QTest::mouseClick(&sheet.pasteButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.linkCount(), 9000);
    QTest::keyClick(&sheet.editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&sheet.editor(), QStringLiteral("https://v.example/last"));
    EXPECT_EQ(sheet.linkCount(), 9001);
    EXPECT_EQ(sheet.queueButton().label().plainText(), QStringLiteral("Queue 9001"));
}

TEST(BatchPasteCountLine, ShrinksToItsSmallestScaleThenElides) {
    const QFont font = Fonts::system(13, QFont::DemiBold);
    const QString text = QStringLiteral("123456789012 links detected");
    const qreal natural = QFontMetricsF(font).horizontalAdvance(text);

    const ShrinkingLabel::Fit roomy = ShrinkingLabel::fit(text, font, natural + 1, 0.85);
    EXPECT_EQ(roomy.font.pixelSize(), 13);
    EXPECT_EQ(roomy.text, text);

    const ShrinkingLabel::Fit tight = ShrinkingLabel::fit(text, font, natural * 0.93, 0.85);
    EXPECT_LT(tight.font.pixelSize(), 13);
    EXPECT_GE(tight.font.pixelSize(), 11);
    EXPECT_EQ(tight.text, text);

    const ShrinkingLabel::Fit cut = ShrinkingLabel::fit(text, font, natural * 0.5, 0.85);
    EXPECT_EQ(cut.font.pixelSize(), 11);
    EXPECT_TRUE(cut.text.endsWith(QChar(0x2026)));
    EXPECT_LE(QFontMetricsF(cut.font).horizontalAdvance(cut.text), natural * 0.5);
}

// Three links to files served on 127.0.0.1, queued through the sheet onto
// the real store and engine, end as three records in the library.
TEST(BatchPasteEndToEnd, ThreeLinksEndAsThreeRecords) {
    QTemporaryDir served;
    QString text;
    for (const char* name : {"one", "two", "three"}) {
        test::MediaFixtures::mp4H264Aac(served.filePath(QString::fromLatin1(name) + QStringLiteral(".mp4")));
    }
    test::LocalHttpServer server(served.path());
    text = server.url(QStringLiteral("one.mp4")).toString() + u'\n' +
           server.url(QStringLiteral("two.mp4")).toString() + QStringLiteral("  ") +
           server.url(QStringLiteral("three.mp4")).toString();

    test::StoreRig kestro(YtDlpService::shared());
    Store& store = kestro.store;
    auto* sheet = BatchPasteDialog::create(store, nullptr);
    const QPointer<BatchPasteDialog> alive(sheet);
    sheet->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    sheet->editor().setPlainText(text);
    ASSERT_EQ(sheet->linkCount(), 3);
    QTest::mouseClick(&sheet->queueButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alive == nullptr; }));

    ASSERT_TRUE(QTest::qWaitFor([&] { return store.activeDownloads().size() == 3; }, kPatience));
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.finishedCount() == 3; }, 3 * kPatience));
    test::waitFor(store.waitForDownloads());
    for (const auto& item : store.activeDownloads()) {
        EXPECT_EQ(item->state(), ItemState::done()) << item->state().text().toStdString();
    }
    ASSERT_NE(kestro.storage.modelContainer(), nullptr);
    EXPECT_EQ(kestro.storage.modelContainer()->mainContext().fetch<LibraryItem>().size(), 3);
}

// The close button and Escape close the sheet and queue nothing, however
// many links the editor holds.
TEST_F(BatchPasteTest, TheCloseButtonAndEscapeCloseWithoutQueueing) {
    showWindow();
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "close button");
        BatchPasteDialog& sheet = presentSheet();
        const QPointer<BatchPasteDialog> alive(&sheet);
        QTest::keyClicks(&sheet.editor(), QStringLiteral("https://a.example/1 https://b.example/2"));
        ASSERT_EQ(sheet.linkCount(), 2);
        QSignalSpy finished(&sheet, &QDialog::finished);
        if (escape) {
            // To whatever has the focus in the sheet, as a key press goes.
            QTest::keyClick(sheet.windowHandle(), Qt::Key_Escape);
        } else {
            QTest::mouseClick(&sheet.closeButton(), Qt::LeftButton);
        }
        ASSERT_EQ(finished.size(), 1);
        EXPECT_EQ(finished.first().first().toInt(), QDialog::Rejected);
        EXPECT_FALSE(store().showBatchPaste());
        EXPECT_EQ(view().batchPasteSheet(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return alive == nullptr; }));
        // A batch would have started its first download by now.
        QCoreApplication::processEvents();
        EXPECT_TRUE(store().activeDownloads().isEmpty());
        EXPECT_TRUE(engine.runs.isEmpty());
    }
}

// However many links there are, up to four digits, the footer shows its
// texts whole: the count line, the hint (on a second line if need be) and
// both buttons' labels, side by side within the sheet.
TEST_F(BatchPasteTest, TheFooterKeepsItsTextsWholeUpToFourDigitCounts) {
    showWindow();
    const QString hint = QStringLiteral("One per line \u00b7 saved at your default quality");
    const auto withoutSpaces = [](QString text) {
        return text.remove(u' ');
    };
    for (const int count : {0, 1, 12, 1234, 9999}) {
        SCOPED_TRACE(count);
        BatchPasteDialog& sheet = presentSheet();
        const QPointer<BatchPasteDialog> alive(&sheet);
        QString links;
        for (int i = 0; i < count; ++i) {
            links += QStringLiteral("https://v.example/watch?v=%1\n").arg(i);
        }
        QApplication::clipboard()->setText(links.isEmpty() ? QStringLiteral("no links") : links);
        QTest::mouseClick(&sheet.pasteButton(), Qt::LeftButton);
        ASSERT_EQ(sheet.linkCount(), count);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

        const ShrinkingLabel::Fit countShown = sheet.countLine().shown();
        EXPECT_EQ(countShown.text, BatchPasteDialog::countText(count));
        const QStringList hintLines = sheet.hintLine().shownLines();
        EXPECT_LE(hintLines.size(), 2);
        EXPECT_EQ(withoutSpaces(hintLines.join(QString())), withoutSpaces(hint));
        const QFontMetricsF hintMetrics(sheet.hintLine().font());
        for (const QString& line : hintLines) {
            EXPECT_LE(hintMetrics.horizontalAdvance(line.trimmed()), sheet.hintLine().width())
                << line.toStdString();
        }
        EXPECT_GE(sheet.hintLine().size().height(),
                  sheet.hintLine().heightForWidth(sheet.hintLine().width()));

        const auto inSheet = [&](const QWidget& widget) {
            return QRect(widget.mapTo(&sheet, QPoint()), widget.size());
        };
        const QRect countArea = inSheet(sheet.countLine());
        const QRect hintArea = inSheet(sheet.hintLine());
        const QRect paste = inSheet(sheet.pasteButton());
        const QRect queue = inSheet(sheet.queueButton());
        EXPECT_EQ(sheet.queueButton().label().plainText(), QStringLiteral("Queue %1").arg(count));
        for (const QuilloButton* button : {&sheet.pasteButton(), &sheet.queueButton()}) {
            EXPECT_GE(button->width(), button->sizeHint().width());
        }
        EXPECT_LT(std::max(countArea.right(), hintArea.right()), paste.left());
        EXPECT_LT(paste.right(), queue.left());
        EXPECT_LE(queue.right(), sheet.width() - 20);
        EXPECT_LE(hintArea.bottom(), sheet.height() - 20);
        EXPECT_LE(countArea.bottom(), hintArea.top());
        if (count == 12 || count == 1234) {
            test::keepScreenshot(sheet, QStringLiteral("batch-paste-%1-links").arg(count));
        }
        QTest::mouseClick(&sheet.closeButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return alive == nullptr; }));
    }
}
