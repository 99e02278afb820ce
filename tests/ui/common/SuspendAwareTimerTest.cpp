#include "platform/core/BootClock.h"
#include "ui/common/SuspendAwareTimer.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

using namespace kestro;
using namespace std::chrono_literals;

namespace {

// The boot clock, as far as the test moves it: a suspend is the clock
// jumping ahead while the monotonic timers stand still.
struct SteppedClock {
    std::chrono::nanoseconds now{1h};
    SuspendAwareTimer::Clock clock() {
        return [this] {
            return now;
        };
    }
};

void becomeActive() {
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
}

}  // namespace

TEST(SuspendAwareTimer, ADeadlinePassedDuringSleepFiresWhenTheApplicationIsActiveAgain) {
    SteppedClock boot;
    SuspendAwareTimer timer(nullptr, boot.clock());
    timer.setInterval(5s);
    QSignalSpy fired(&timer, &SuspendAwareTimer::timeout);

    // Coming back before the deadline changes nothing.
    timer.start();
    boot.now += 4s;
    becomeActive();
    EXPECT_EQ(fired.count(), 0);
    EXPECT_TRUE(timer.isActive());

    // Past it, the timer fires at once, and only once.
    boot.now += 2s;
    becomeActive();
    EXPECT_EQ(fired.count(), 1);
    EXPECT_FALSE(timer.isActive());
    becomeActive();
    EXPECT_EQ(fired.count(), 1);

    // A stopped timer stays quiet; a restarted one counts from its new start.
    timer.start();
    timer.stop();
    boot.now += 10s;
    becomeActive();
    EXPECT_EQ(fired.count(), 1);
    timer.start();
    boot.now += 4s;
    becomeActive();
    EXPECT_EQ(fired.count(), 1);
}

TEST(SuspendAwareTimer, WithoutASuspendItFiresLikeAnyTimer) {
    SuspendAwareTimer timer;
    timer.setInterval(20ms);
    QSignalSpy fired(&timer, &SuspendAwareTimer::timeout);
    timer.start();
    EXPECT_TRUE(fired.wait(5000));
    EXPECT_EQ(fired.count(), 1);

    // The one-off form calls its action once, and not after its context is gone.
    QObject context;
    int calls = 0;
    SuspendAwareTimer::singleShot(10ms, &context, [&] { ++calls; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls == 1; }, 5000));
    auto gone = std::make_unique<QObject>();
    SuspendAwareTimer::singleShot(10ms, gone.get(), [&] { ++calls; });
    gone.reset();
    QTest::qWait(50);
    EXPECT_EQ(calls, 1);
}

TEST(BootClock, CountsAtLeastTheMonotonicTime) {
    const auto monotonic = std::chrono::steady_clock::now().time_since_epoch();
    const std::chrono::nanoseconds boot = BootClock::now();
    EXPECT_GE(boot, monotonic);
    EXPECT_GE(BootClock::now(), boot);
}
