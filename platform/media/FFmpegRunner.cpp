#include "platform/media/FFmpegRunner.h"

#include <QByteArray>
#include <QFile>

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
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

// The file actions and attributes handed to posix_spawnp, destroyed with their
// owner.
class SpawnSetup {
public:
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions_);
        posix_spawnattr_init(&attributes_);
    }
    ~SpawnSetup() {
        posix_spawnattr_destroy(&attributes_);
        posix_spawn_file_actions_destroy(&actions_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    posix_spawn_file_actions_t* actions() { return &actions_; }
    posix_spawnattr_t* attributes() { return &attributes_; }

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

// A started child process. It is always reaped: when the owner has not waited
// for it (an exception on the way), the destructor kills and reaps it.
class ChildProcess {
public:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    ~ChildProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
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

FFmpegRunResult couldNotStart(int error) {
    return {
        std::nullopt,
        QStringLiteral("could not start %1: %2").arg(QString::fromLatin1(kProgram), qt_error_string(error))};
}

}  // namespace

FFmpegRunResult FFmpegRunner::run(const QStringList& arguments) {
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

    SpawnSetup setup;
    posix_spawn_file_actions_addopen(setup.actions(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(setup.actions(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(setup.actions(), writeEnd.get(), STDERR_FILENO);
    // The embedded interpreter ignores SIGPIPE and worker threads may block
    // signals; ffmpeg starts with the defaults, as from a terminal.
    sigset_t defaults;
    sigfillset(&defaults);
    sigset_t unblocked;
    sigemptyset(&unblocked);
    posix_spawnattr_setsigdefault(setup.attributes(), &defaults);
    posix_spawnattr_setsigmask(setup.attributes(), &unblocked);
    posix_spawnattr_setflags(setup.attributes(), POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t pid = -1;
    const int spawnError =
        ::posix_spawnp(&pid, kProgram, setup.actions(), setup.attributes(), argv.data(), environ);
    if (spawnError != 0) {
        return couldNotStart(spawnError);
    }
    ChildProcess child(pid);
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
    if (result.succeeded()) {
        return result;
    }
    QString failure = QString::fromLocal8Bit(standardError);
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
