#include "tests/support/ChildProcesses.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/PrivateXServer.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

#include <sys/types.h>
#include <csignal>

using namespace kestro;
using kestro::test::PrivateXServer;

namespace {

// A stand-in first on PATH, for the ffmpeg Kestro runs: every run is the real
// ffmpeg's, but the conversion to H.264 (the run that writes
// "<name>.transcoded.mp4") reads its input at a twentieth of its pace, so
// that it is still under way when the test ends Kestro.
void writeSlowConversionFFmpeg(const QString& folder, const QString& realFFmpeg) {
    const QString path = QDir(folder).filePath(QStringLiteral("ffmpeg"));
    QFile script(path);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\n"
                                "for last; do :; done\n"
                                "case \"$last\" in\n"
                                "*.transcoded.mp4) exec '%1' -readrate 0.05 \"$@\" ;;\n"
                                "esac\n"
                                "exec '%1' \"$@\"\n")
                     .arg(realFFmpeg)
                     .toUtf8());
    script.close();
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// Runs a helper program on the private display to its end; its output.
QString runOn(const PrivateXServer& server, const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(server.environment());
    process.start(program, arguments);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished(5000);
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Kestro's own ffmpeg runs: the ffmpeg children of the process.
QList<test::ProcessEntry> ffmpegRunsOf(qint64 kestro) {
    QList<test::ProcessEntry> runs;
    for (const test::ProcessEntry& entry : test::allProcesses()) {
        if (entry.parent == kestro && entry.name == QStringLiteral("ffmpeg") && entry.state != 'Z') {
            runs.append(entry);
        }
    }
    return runs;
}

QStringList halfConverted(const QString& downloads) {
    return QDir(downloads).entryList({QStringLiteral("*.transcoded.mp4")}, QDir::Files);
}

}  // namespace

// The signals of a logout, of `kill` and of a terminal's Ctrl+C end the real
// program, on a private X server, as its Quit command does: the conversion in
// flight is stopped and its temporary file removed, and the process ends
// normally.
TEST(QuitOnSignal, EndsKestroThroughItsOrderlyQuit) {
    for (const char* tool : {"Xvfb", "xclip", "xdotool"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            GTEST_SKIP() << "needs Xvfb, xclip and xdotool";
        }
    }
    const QString realFFmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    ASSERT_FALSE(realFFmpeg.isEmpty());
    QTemporaryDir bin;
    writeSlowConversionFFmpeg(bin.path(), realFFmpeg);
    // VP9: Kestro converts it to H.264 once it is downloaded.
    QTemporaryDir served;
    test::MediaFixtures::webmVp9Opus(served.filePath(QStringLiteral("clip.webm")), 2.0);
    test::LocalHttpServer server(served.path());
    PrivateXServer display;
    ASSERT_FALSE(display.display().isEmpty());

    const struct {
        int signal;
        const char* name;
    } cases[] = {
        {SIGTERM, "SIGTERM"},
        {SIGINT, "SIGINT"},
        {SIGHUP, "SIGHUP"},
    };
    for (const auto& [signal, name] : cases) {
        SCOPED_TRACE(name);
        QTemporaryDir home;
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("run")));
        ASSERT_TRUE(QFile::setPermissions(home.filePath(QStringLiteral("run")),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QProcessEnvironment environment = display.environment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
        // No session bus: notices go nowhere, and none is started for Kestro.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + home.filePath(QStringLiteral("no-bus")));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("PATH"),
                           bin.path() + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
        environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
        const QString downloads = home.filePath(QStringLiteral("Documents/Downloads"));

        QProcess kestro;
        kestro.setProcessEnvironment(environment);
        kestro.setProcessChannelMode(QProcess::MergedChannels);
        kestro.start(QStringLiteral(KESTRO_PROGRAM), {});
        ASSERT_TRUE(kestro.waitForStarted(10000));

        // Without a window manager, the main window takes the focus itself.
        bool focused = false;
        for (int tries = 0; tries < 200 && !focused; ++tries) {
            const QStringList windows =
                runOn(display, QStringLiteral("xdotool"),
                      {QStringLiteral("search"), QStringLiteral("--class"), QStringLiteral("kestro")})
                    .split(u'\n', Qt::SkipEmptyParts);
            focused = windows.contains(
                runOn(display, QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}));
            if (!focused) {
                QThread::msleep(50);
            }
        }
        ASSERT_TRUE(focused) << kestro.readAll().toStdString();

        // Paste & save: a link copied, then its keys on the home screen.
        const auto clipboard = display.takeClipboard(server.url(QStringLiteral("clip.webm")).toString());
        ASSERT_NE(clipboard->state(), QProcess::NotRunning);
        runOn(display, QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+shift+v")});

        // The download is done and its conversion under way.
        QList<test::ProcessEntry> conversion;
        for (int tries = 0; tries < 1200 && (conversion.isEmpty() || halfConverted(downloads).isEmpty());
             ++tries) {
            QThread::msleep(50);
            conversion = ffmpegRunsOf(kestro.processId());
        }
        ASSERT_FALSE(halfConverted(downloads).isEmpty()) << kestro.readAll().toStdString();
        ASSERT_EQ(conversion.size(), 1);

        ASSERT_EQ(::kill(static_cast<pid_t>(kestro.processId()), signal), 0);
        ASSERT_TRUE(kestro.waitForFinished(60000));
        const QString log = QString::fromUtf8(kestro.readAll());
        clipboard->kill();
        clipboard->waitForFinished(5000);

        EXPECT_EQ(kestro.exitStatus(), QProcess::NormalExit) << log.toStdString();
        EXPECT_EQ(kestro.exitCode(), 0) << log.toStdString();
        const qsizetype received =
            log.indexOf(QStringLiteral("[kestro] %1 received").arg(QLatin1String(name)));
        const qsizetype quitting =
            log.indexOf(QStringLiteral("[kestro] quitting; downloads running or queued: 1"));
        EXPECT_GE(received, 0) << log.toStdString();
        EXPECT_GT(quitting, received) << log.toStdString();
        EXPECT_EQ(halfConverted(downloads), QStringList());
        // The conversion ended with Kestro, not after it.
        for (int tries = 0; tries < 100 && !test::processesInGroups({conversion.first().group}).isEmpty();
             ++tries) {
            QThread::msleep(20);
        }
        EXPECT_TRUE(test::processesInGroups({conversion.first().group}).isEmpty());
        for (const test::ProcessEntry& left : test::processesInGroups({conversion.first().group})) {
            ::kill(left.pid, SIGKILL);
        }
    }
}
