#include "platform/core/TerminationSignals.h"

#include "platform/core/PlatformLog.h"

#include <QPointer>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <cstring>

namespace {

// The writing end of the living object's pipe, for the handler; -1 while
// none lives.
volatile std::sig_atomic_t writeEndForHandler = -1;

}  // namespace

extern "C" {

// Async-signal-safe: one write() of the signal's number, errno kept as it was.
static void writeTerminationSignal(int signal) {
    const int saved = errno;
    const int fd = writeEndForHandler;
    if (fd >= 0) {
        const auto number = static_cast<unsigned char>(signal);
        // A full pipe already holds numbers the notifier has yet to read.
        [[maybe_unused]] const ssize_t written = ::write(fd, &number, 1);
    }
    errno = saved;
}

}  // extern "C"

namespace kestro {

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    Q_ASSERT(writeEndForHandler < 0);
    std::array<int, 2> ends{-1, -1};
    if (::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        qCWarning(lcPlatform, "[kestro] cannot catch the signals that end Kestro: %s", std::strerror(errno));
        return;
    }
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    writeEndForHandler = writeEnd_;
    notifier_ = new QSocketNotifier(readEnd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readPending);

    struct sigaction action {};
    action.sa_handler = writeTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : caught()) {
        Replaced previous{signal, {}};
        if (::sigaction(signal, nullptr, &previous.action) != 0) {
            continue;
        }
        // A signal the starter chose to ignore (nohup, a background job)
        // stays ignored.
        if (previous.action.sa_handler == SIG_IGN) {
            continue;
        }
        if (::sigaction(signal, &action, nullptr) == 0) {
            replaced_.append(previous);
        }
    }
}

TerminationSignals::~TerminationSignals() {
    for (const Replaced& previous : std::as_const(replaced_)) {
        ::sigaction(previous.signal, &previous.action, nullptr);
    }
    if (notifier_ == nullptr) {
        return;
    }
    writeEndForHandler = -1;
    delete notifier_;
    ::close(readEnd_);
    ::close(writeEnd_);
}

QList<int> TerminationSignals::caught() {
    return {SIGTERM, SIGINT, SIGHUP};
}

QString TerminationSignals::name(int signal) {
    switch (signal) {
        case SIGTERM:
            return QStringLiteral("SIGTERM");
        case SIGINT:
            return QStringLiteral("SIGINT");
        case SIGHUP:
            return QStringLiteral("SIGHUP");
        default:
            return QStringLiteral("signal %1").arg(signal);
    }
}

void TerminationSignals::readPending() {
    QPointer<TerminationSignals> self(this);
    std::array<unsigned char, 16> numbers{};
    ssize_t got = 0;
    while ((got = ::read(readEnd_, numbers.data(), numbers.size())) > 0) {
        for (ssize_t i = 0; i < got; ++i) {
            const int signal = numbers[static_cast<std::size_t>(i)];
            qCInfo(lcPlatform, "[kestro] %s received", qUtf8Printable(name(signal)));
            Q_EMIT received(signal);
            if (!self) {
                return;
            }
        }
    }
}

}  // namespace kestro
