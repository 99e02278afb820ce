#include "platform/media/FFmpegRunner.h"

#include "platform/core/BundleLayout.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace kestro {

namespace {

const char kProgram[] = "ffmpeg";

// A long conversion writes a progress line several times a second; the end of
// its standard error is what explains a failure, so only the tail is kept.
constexpr qsizetype kKeptErrorBytes = 256 * 1024;

// Owns one file descriptor.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            reset(std::exchange(other.fd_, -1));
        }
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    void reset(int fd = -1) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = fd;
    }

private:
    int fd_ = -1;
};

// The process groups of the runs in flight, for stopAll(), and those
// adopted from other starters.
class RunningGroups {
public:
    static RunningGroups& shared() {
        static auto* groups = new RunningGroups();
        return *groups;
    }
    void add(pid_t group) {
        std::lock_guard guard(lock_);
        groups_.insert(group);
    }
    void remove(pid_t group) {
        std::lock_guard guard(lock_);
        groups_.erase(group);
    }
    void adopt(pid_t group) {
        std::lock_guard guard(lock_);
        if (!exitHandlerInstalled_) {
            // The runner's own runs die with the thread that started them;
            // an adopted group has no such tie and is ended here instead.
            exitHandlerInstalled_ = std::atexit([] { shared().killAdopted(); }) == 0;
        }
        adopted_.insert(group);
    }
    void release(pid_t group) {
        std::lock_guard guard(lock_);
        adopted_.erase(group);
    }
    void killAll() {
        std::lock_guard guard(lock_);
        for (const pid_t group : groups_) {
            ::kill(-group, SIGKILL);
        }
        killAdoptedLocked();
    }

private:
    void killAdopted() {
        std::lock_guard guard(lock_);
        killAdoptedLocked();
    }
    void killAdoptedLocked() {
        for (const pid_t group : adopted_) {
            ::kill(-group, SIGKILL);
        }
    }

    std::mutex lock_;
    std::set<pid_t> groups_;
    std::set<pid_t> adopted_;
    bool exitHandlerInstalled_ = false;
};

// A started child process, leader of its own process group. It is always
// reaped: when the owner has not waited for it (an exception on the way), the
// destructor kills its group and reaps it.
class ChildProcess {
public:
    explicit ChildProcess(pid_t pid) : pid_(pid) { RunningGroups::shared().add(pid); }
    ~ChildProcess() {
        if (pid_ > 0) {
            ::kill(-pid_, SIGKILL);
            wait();
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Waits for the child to end and gives its wait status; absent when the
    // status was lost (SIGCHLD ignored, so the system reaped it first).
    std::optional<int> wait() {
        int status = 0;
        pid_t waited;
        do {
            waited = ::waitpid(pid_, &status, 0);
        } while (waited < 0 && errno == EINTR);
        RunningGroups::shared().remove(pid_);
        pid_ = -1;
        return waited < 0 ? std::nullopt : std::optional(status);
    }

private:
    pid_t pid_;
};

void appendKeepingTail(QByteArray& kept, const char* data, qsizetype size) {
    kept.append(data, size);
    if (kept.size() > kKeptErrorBytes) {
        kept.remove(0, kept.size() - kKeptErrorBytes);
    }
}

QByteArray readToEnd(int fd) {
    QByteArray kept;
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            appendKeepingTail(kept, buffer, count);
        } else if (count == 0 || errno != EINTR) {
            return kept;
        }
    }
}

// In the child between fork and exec: only async-signal-safe calls. The
// child leads a process group of its own, dies with the thread that started
// it, starts with default signal handling and no blocked signals, and hands
// an exec failure's errno to the parent through `failure`.
[[noreturn]] void execChild(const char* program, char* const* argv, int errorEnd, int failure, pid_t parent) {
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) {
        ::_exit(127);  // the parent went away before the line above
    }
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) {
        ::sigaction(signal, &defaults, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);

    const int input = ::open("/dev/null", O_RDONLY);
    const int output = ::open("/dev/null", O_WRONLY);
    if (input < 0 || output < 0 || ::dup2(input, STDIN_FILENO) < 0 || ::dup2(output, STDOUT_FILENO) < 0 ||
        ::dup2(errorEnd, STDERR_FILENO) < 0) {
        const int error = errno;
        [[maybe_unused]] const ssize_t written = ::write(failure, &error, sizeof error);
        ::_exit(127);
    }
    ::execve(program, argv, environ);
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(failure, &error, sizeof error);
    ::_exit(127);
}

// The errno that the child wrote before it gave up, or 0 once exec closed the
// pipe.
int readExecFailure(int fd) {
    int error = 0;
    ssize_t count;
    do {
        count = ::read(fd, &error, sizeof error);
    } while (count < 0 && errno == EINTR);
    return count == static_cast<ssize_t>(sizeof error) ? error : 0;
}

// Whether ffmpeg's standard error tells of a full disk or quota, in the
// system's words.
bool saysOutOfSpace(const QString& standardError) {
    return standardError.contains(qt_error_string(ENOSPC)) || standardError.contains(qt_error_string(EDQUOT));
}

FFmpegRunResult couldNotStart(int error) {
    return {
        std::nullopt,
        QStringLiteral("could not start %1: %2").arg(QString::fromLatin1(kProgram), qt_error_string(error))};
}

}  // namespace

QString FFmpegRunner::program() {
    return program(BundleLayout::forRunningExecutable());
}

QString FFmpegRunner::program(const BundleLayout& bundle) {
    const QFileInfo bundled(bundle.ffmpegProgram());
    if (bundled.isFile() && bundled.isExecutable()) {
        return bundled.absoluteFilePath();
    }
    return QStandardPaths::findExecutable(QString::fromLatin1(kProgram));
}

void FFmpegRunner::stopAll() {
    RunningGroups::shared().killAll();
}

void FFmpegRunner::adoptGroup(qint64 group) {
    // kill(-1) would signal every process this one may signal.
    if (group > 1) {
        RunningGroups::shared().adopt(static_cast<pid_t>(group));
    }
}

void FFmpegRunner::releaseGroup(qint64 group) {
    RunningGroups::shared().release(static_cast<pid_t>(group));
}

FFmpegRunResult FFmpegRunner::run(const QStringList& arguments) {
    const QString path = program();
    if (path.isEmpty()) {
        return couldNotStart(ENOENT);
    }
    const QByteArray executable = QFile::encodeName(path);
    std::vector<QByteArray> encoded;
    encoded.reserve(arguments.size() + 1);
    encoded.emplace_back(kProgram);
    for (const QString& argument : arguments) {
        encoded.push_back(QFile::encodeName(argument));
    }
    std::vector<char*> argv;
    argv.reserve(encoded.size() + 1);
    for (QByteArray& argument : encoded) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return couldNotStart(errno);
    }
    UniqueFd readEnd(ends[0]);
    UniqueFd writeEnd(ends[1]);
    int failureEnds[2];
    if (::pipe2(failureEnds, O_CLOEXEC) != 0) {
        return couldNotStart(errno);
    }
    UniqueFd failureRead(failureEnds[0]);
    UniqueFd failureWrite(failureEnds[1]);

    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        return couldNotStart(errno);
    }
    if (pid == 0) {
        execChild(executable.constData(), argv.data(), writeEnd.get(), failureWrite.get(), parent);
    }
    // Also set here, so the group exists before stopAll() can look for it.
    ::setpgid(pid, pid);
    ChildProcess child(pid);
    failureWrite.reset();
    if (const int execError = readExecFailure(failureRead.get()); execError != 0) {
        child.wait();
        return couldNotStart(execError);
    }
    failureRead.reset();
    // Only the child writes now: the read below ends when ffmpeg exits.
    writeEnd.reset();

    const QByteArray standardError = readToEnd(readEnd.get());
    readEnd.reset();
    const std::optional<int> waited = child.wait();
    const int status = waited.value_or(0);

    FFmpegRunResult result;
    if (waited && WIFEXITED(status)) {
        result.returnCode = WEXITSTATUS(status);
    }
    QString failure = QString::fromLocal8Bit(standardError);
    result.ranOutOfSpace = saysOutOfSpace(failure);
    if (result.succeeded()) {
        return result;
    }
    if (waited && WIFSIGNALED(status)) {
        if (!failure.isEmpty() && !failure.endsWith(u'\n')) {
            failure += u'\n';
        }
        failure += QStringLiteral("%1 ended by signal %2 (%3)")
                       .arg(QString::fromLatin1(kProgram))
                       .arg(WTERMSIG(status))
                       .arg(QString::fromLocal8Bit(sigdescr_np(WTERMSIG(status))));
    }
    if (!failure.isEmpty()) {
        result.failureText = failure;
    }
    return result;
}

}  // namespace kestro
