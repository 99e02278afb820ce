#include "tests/ui/ApplicationFixture.h"

#include "engine/DownloadCancelledError.h"
#include "tests/support/QtPrinters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <functional>

using namespace kestro;
using kestro::test::ApplicationFixture;

namespace {

// Notes that the toolkit was asked to quit: it does so by itself when the
// last window closes.
class ToolkitQuitWatch : public QObject {
public:
    ToolkitQuitWatch() { QCoreApplication::instance()->installEventFilter(this); }

    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
            seen = true;
        }
        return false;
    }
};

// Runs a user's `steps` inside the application's event loop, as they happen
// in Kestro, and says whether Kestro quit because of them. The loop ends
// either way once they are done, and its end stops the downloads as
// quitting does: a test checks what must still run inside the steps.
bool quitsOn(const Application& app, const std::function<void()>& steps) {
    ToolkitQuitWatch toolkitQuit;
    QObject scope;
    QTimer::singleShot(0, &scope, [&] {
        steps();
        // After the events the steps set going (the toolkit's own quit is
        // one); inside the quit's wait for the downloads, when it quit.
        QTimer::singleShot(0, &scope, [&] {
            if (!app.isQuitting() && !toolkitQuit.seen) {
                QCoreApplication::exit(1);
            }
        });
    });
    return QApplication::exec() == 0;
}

Format mp4() {
    Format format;
    format.id = QStringLiteral("18");
    format.ext = QStringLiteral("mp4");
    format.resolution = QStringLiteral("360p");
    return format;
}

// The question on screen, or null.
QMessageBox* shownQuestion() {
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

QAbstractButton* button(QMessageBox& box, const QString& text) {
    for (QAbstractButton* each : box.buttons()) {
        if (each->text() == text) {
            return each;
        }
    }
    return nullptr;
}

// How the user asks Kestro to quit.
enum class Ask {
    quitKeys,             // Ctrl+Q in the main window
    closeMainWindow,      // the main window's close button
    closeSettingsWindow,  // the settings window's, the main window closed before it
};

enum class Answer { escape, returnKey, clickQuit };

struct QuitCase {
    const char* name;
    Ask ask;
    int downloads;  // 1: running; 2: running and queued
    Answer answer;
    bool quits;
};

void PrintTo(const QuitCase& quitCase, std::ostream* out) {
    *out << quitCase.name;
}

class QuitTest : public ApplicationFixture {
protected:
    // Starts downloads; the first one runs, the others wait. The engine
    // ends a run when its cancellation flag goes up, as the real one does.
    void startDownloads(int count) {
        for (int i = 0; i < count; ++i) {
            store().startDownload(QUrl(QStringLiteral("https://video.example/watch?v=%1").arg(i)), mp4());
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return engine.runs.size() == 1; }));
        const QUuid running = store().activeDownloads().first()->id();
        engine.onCancel = [this, running](const QUuid& id) {
            if (id == running) {
                engine.runs.first().finish(std::make_exception_ptr(DownloadCancelledError()));
            }
        };
    }
};

class QuitQuestionTest : public QuitTest, public ::testing::WithParamInterface<QuitCase> {};

}  // namespace

TEST_P(QuitQuestionTest, QuittingWhileDownloadsRunOrWaitAsksFirst) {
    const QuitCase& quitCase = GetParam();
    showWindow();
    startDownloads(quitCase.downloads);
    QList<QUuid> ids;
    for (const auto& item : store().activeDownloads()) {
        ids.append(item->id());
    }
    QWidget* asker = &window();
    if (quitCase.ask == Ask::closeSettingsWindow) {
        app.showSettingsWindow();
        asker = app.settingsWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(asker));
    }

    const bool quit = quitsOn(app, [&] {
        switch (quitCase.ask) {
            case Ask::quitKeys:
                QTest::keySequence(&window(), QKeySequence(QStringLiteral("Ctrl+Q")));
                break;
            case Ask::closeMainWindow:
                window().windowHandle()->close();
                break;
            case Ask::closeSettingsWindow:
                // With another window up, closing the main window ends nothing.
                window().windowHandle()->close();
                EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
                EXPECT_FALSE(window().isVisible());
                asker->windowHandle()->close();
                break;
        }
        ASSERT_TRUE(QTest::qWaitFor([] { return shownQuestion() != nullptr; }));
        QMessageBox& question = *shownQuestion();
        EXPECT_EQ(app.quitQuestion(), &question);
        EXPECT_EQ(question.parentWidget(), asker);
        EXPECT_TRUE(asker->isVisible());
        EXPECT_EQ(question.text(), quitCase.downloads == 1 ? QStringLiteral("Quit and stop 1 download?")
                                                           : QStringLiteral("Quit and stop 2 downloads?"));
        ASSERT_EQ(question.buttons().size(), 2);
        QAbstractButton* quitButton = button(question, QStringLiteral("Quit"));
        QAbstractButton* cancel = button(question, QStringLiteral("Cancel"));
        ASSERT_NE(quitButton, nullptr);
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(question.defaultButton(), cancel);
        EXPECT_EQ(question.escapeButton(), cancel);
        // Nothing is stopped while the question is up.
        EXPECT_TRUE(engine.cancelled.isEmpty());

        switch (quitCase.answer) {
            case Answer::escape:
                QTest::keyClick(&question, Qt::Key_Escape);
                break;
            case Answer::returnKey:
                QTest::keyClick(&question, Qt::Key_Return);
                break;
            case Answer::clickQuit:
                QTest::mouseClick(quitButton, Qt::LeftButton);
                break;
        }
        if (!quitCase.quits) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return app.quitQuestion() == nullptr; }));
            EXPECT_TRUE(asker->isVisible());
            EXPECT_EQ(store().activeCount(), quitCase.downloads);
            EXPECT_TRUE(engine.cancelled.isEmpty());
            EXPECT_EQ(engine.conversionStops, 0);
        }
    });

    EXPECT_EQ(quit, quitCase.quits);
    if (quitCase.quits) {
        // Every download was stopped and the running one ended before the quit.
        for (const QUuid& id : std::as_const(ids)) {
            EXPECT_TRUE(engine.cancelled.contains(id));
        }
        EXPECT_EQ(engine.conversionStops, 1);
        EXPECT_TRUE(store().activeDownloads().isEmpty());
        EXPECT_TRUE(store().inFlightTask()->isDone());
        EXPECT_EQ(engine.runs.size(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuitQuestionTest,
    ::testing::Values(
        QuitCase{"QuitKeysThenEscape", Ask::quitKeys, 2, Answer::escape, false},
        QuitCase{"QuitKeysThenReturnCancels", Ask::quitKeys, 2, Answer::returnKey, false},
        QuitCase{"QuitKeysThenQuit", Ask::quitKeys, 2, Answer::clickQuit, true},
        QuitCase{"QuitKeysWithOneDownloadThenQuit", Ask::quitKeys, 1, Answer::clickQuit, true},
        QuitCase{"CloseButtonThenEscape", Ask::closeMainWindow, 2, Answer::escape, false},
        QuitCase{"CloseButtonThenQuit", Ask::closeMainWindow, 1, Answer::clickQuit, true},
        QuitCase{"LastWindowsCloseButtonThenReturn", Ask::closeSettingsWindow, 2, Answer::returnKey, false},
        QuitCase{"LastWindowsCloseButtonThenQuit", Ask::closeSettingsWindow, 2, Answer::clickQuit, true}),
    [](const ::testing::TestParamInfo<QuitCase>& each) { return std::string(each.param.name); });

TEST_F(QuitTest, WithNothingRunningOrWaitingQuitDoesNotAsk) {
    const struct {
        const char* name;
        std::function<void(MainWindow&)> ask;
    } cases[] = {
        // The toolkit's own quit first: Kestro's leaves it quitting.
        {"the close button",
         [](MainWindow& window) {
             window.windowHandle()->close();
         }},
        {"Ctrl+Q",
         [](MainWindow& window) {
             QTest::keySequence(&window, QKeySequence(QStringLiteral("Ctrl+Q")));
         }},
    };
    showWindow();
    // A finished download is not stopped by quitting.
    startDownloads(1);
    engine.failRuns();
    ASSERT_TRUE(QTest::qWaitFor([&] { return store().inFlightTask()->isDone(); }));
    ASSERT_EQ(store().activeCount(), 0);

    for (const auto& [name, ask] : cases) {
        SCOPED_TRACE(name);
        app.showMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
        EXPECT_TRUE(quitsOn(app, [&, &ask = ask] {
            ask(window());
            EXPECT_EQ(app.quitQuestion(), nullptr);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }));
        EXPECT_TRUE(engine.cancelled.isEmpty());
    }
}

TEST(QuitQuestionText, CountsTheDownloadsItStops) {
    const struct {
        int downloads;
        const char* text;
    } cases[] = {
        {1, "Quit and stop 1 download?"},
        {2, "Quit and stop 2 downloads?"},
        {12, "Quit and stop 12 downloads?"},
        {1000, "Quit and stop 1000 downloads?"},
    };
    for (const auto& [downloads, text] : cases) {
        EXPECT_EQ(Application::quitQuestionText(downloads), QString::fromUtf8(text)) << downloads;
    }
}
