#include "platform/core/TerminationSignals.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <csignal>

using namespace kestro;

namespace {

// What a handler that stands for the one Kestro replaced has seen.
volatile std::sig_atomic_t seenByEarlierHandler = 0;

extern "C" void recordSignal(int signal) {
    seenByEarlierHandler = signal;
}

// Puts a handler in place for one signal and brings the old one back.
class ScopedHandler {
public:
    ScopedHandler(int signal, void (*handler)(int)) : signal_(signal) {
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal_, &action, &previous_);
    }
    ~ScopedHandler() { ::sigaction(signal_, &previous_, nullptr); }
    ScopedHandler(const ScopedHandler&) = delete;
    ScopedHandler& operator=(const ScopedHandler&) = delete;

private:
    int signal_;
    struct sigaction previous_ {};
};

}  // namespace

TEST(TerminationSignals, EachEndSignalIsReportedInTheEventLoopInsteadOfEndingTheProcess) {
    const struct {
        int signal;
        const char* name;
    } cases[] = {
        {SIGTERM, "SIGTERM"},
        {SIGINT, "SIGINT"},
        {SIGHUP, "SIGHUP"},
    };
    TerminationSignals signals;
    ASSERT_TRUE(signals.isCatching());
    QSignalSpy received(&signals, &TerminationSignals::received);
    for (const auto& [signal, name] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(TerminationSignals::name(signal), QString::fromLatin1(name));
        received.clear();
        ASSERT_EQ(std::raise(signal), 0);
        // Nothing before the event loop reads the pipe.
        EXPECT_TRUE(received.isEmpty());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }));
        ASSERT_EQ(received.size(), 1);
        EXPECT_EQ(received.first().first().toInt(), signal);
    }

    // Two at once are both reported, in order.
    received.clear();
    std::raise(SIGHUP);
    std::raise(SIGTERM);
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 2; }));
    EXPECT_EQ(received.at(0).first().toInt(), SIGHUP);
    EXPECT_EQ(received.at(1).first().toInt(), SIGTERM);
}

TEST(TerminationSignals, TheHandlerItReplacedComesBackWhenItGoes) {
    const ScopedHandler earlier(SIGHUP, recordSignal);
    seenByEarlierHandler = 0;
    {
        TerminationSignals signals;
        QSignalSpy received(&signals, &TerminationSignals::received);
        std::raise(SIGHUP);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }));
        EXPECT_EQ(seenByEarlierHandler, 0);
    }
    std::raise(SIGHUP);
    EXPECT_EQ(seenByEarlierHandler, SIGHUP);
}

TEST(TerminationSignals, ASignalTheStarterIgnoredStaysIgnored) {
    // As nohup leaves SIGHUP.
    const ScopedHandler ignored(SIGHUP, SIG_IGN);
    TerminationSignals signals;
    QSignalSpy received(&signals, &TerminationSignals::received);
    std::raise(SIGHUP);
    std::raise(SIGTERM);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }));
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first().first().toInt(), SIGTERM);
}
