#include "engine/YtDlpService.h"
#include "engine/python/GilGuard.h"
#include "engine/python/PythonApi.h"
#include "engine/python/PythonExecutor.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <Python.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <thread>

using namespace kestro;

namespace {

// Runs the environment probe on a bundle and returns what it printed, as
// "phase:NAME" → value.
QMap<QString, QString> probeEnvironment(const QString& bundle, const QProcessEnvironment& inherited,
                                        int expectedExitCode = 0) {
    QProcess process;
    process.setProcessEnvironment(inherited);
    process.start(QStringLiteral(KESTRO_BOOTSTRAP_PROBE), {bundle});
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), expectedExitCode) << process.readAllStandardError().toStdString();
    QMap<QString, QString> values;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0) {
            values.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
        }
    }
    return values;
}

// A stand-in yt-dlp package of the given version in `folder`/yt_dlp.
void plantYtDlp(const QString& folder, const QString& version) {
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("yt_dlp")));
    QFile init(folder + QStringLiteral("/yt_dlp/__init__.py"));
    ASSERT_TRUE(init.open(QIODevice::WriteOnly));
    init.close();
    QFile versionFile(folder + QStringLiteral("/yt_dlp/version.py"));
    ASSERT_TRUE(versionFile.open(QIODevice::WriteOnly));
    versionFile.write("__version__ = '" + version.toUtf8() + "'\n");
    versionFile.close();
}

struct Origin {
    QString printed;    // what the program read from the companion module
    QString engineLog;  // everything it logged
};

// Runs the origin probe with HOME at `home`, and returns what it printed.
Origin importedYtDlp(const QString& program, const QString& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.remove(QStringLiteral("PYTHONNOUSERSITE"));
    environment.remove(QStringLiteral("PYTHONPATH"));
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, {});
    EXPECT_TRUE(process.waitForFinished(60000));
    const QString log = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 0) << log.toStdString();
    QString printed;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (line.startsWith("origin=")) {
            printed = QString::fromUtf8(line.mid(7));
        }
    }
    return {printed, log};
}

QString userSite(const QString& home) {
    return home + QStringLiteral("/.local/lib/python%1.%2/site-packages")
                      .arg(PY_MAJOR_VERSION)
                      .arg(PY_MINOR_VERSION);
}

QProcessEnvironment inheritedEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PYTHONHOME"), QStringLiteral("/usr"));
    environment.insert(QStringLiteral("PYTHONPATH"), QStringLiteral("/inherited/path"));
    environment.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("latin-1"));
    environment.insert(QStringLiteral("PYTHONUNBUFFERED"), QStringLiteral("0"));
    environment.remove(QStringLiteral("SSL_CERT_FILE"));
    environment.remove(QStringLiteral("REQUESTS_CA_BUNDLE"));
    return environment;
}

}  // namespace

// Must run first: no interpreter exists yet in this process.
TEST(EngineStartup, WithGILBeforeTheInterpreterRunsTheBodyAlone) {
    ASSERT_EQ(Py_IsInitialized(), 0);
    bool ran = false;
    PythonExecutor::withGIL([&] {
        ran = true;
        EXPECT_FALSE(GilGuard().holdsLock());
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(Py_IsInitialized(), 0);
}

TEST(EngineStartup, AProbeDuringStartUpWaitsForTheOneBootstrap) {
    ASSERT_FALSE(YtDlpService::shared().isBootstrapped());
    QTemporaryDir folder;
    test::MediaFixtures::mp4H264Aac(folder.filePath(QStringLiteral("clip.mp4")));
    test::LocalHttpServer server(folder.path());

    // The store's start-up runs the bootstrap on a thread of its own; a probe
    // arrives meanwhile. Asking for the probe returns at once, and the main
    // thread's timer keeps firing while the probe waits for the bootstrap.
    std::thread startUp([] { YtDlpService::shared().ensureBootstrapped(); });
    int ticksBeforeBootstrapped = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        if (!YtDlpService::shared().isBootstrapped()) {
            ++ticksBeforeBootstrapped;
        }
    });
    ticks.start(1);
    QCoro::Task<MediaInfo> probe =
        YtDlpService::shared().probe(server.url(QStringLiteral("clip.mp4")), std::nullopt);
    const bool askedBeforeBootstrapped = !YtDlpService::shared().isBootstrapped();
    const MediaInfo info = test::waitFor(std::move(probe));
    ticks.stop();
    startUp.join();
    EXPECT_EQ(info.title, QStringLiteral("clip"));
    EXPECT_TRUE(askedBeforeBootstrapped);
    EXPECT_GT(ticksBeforeBootstrapped, 0);

    YtDlpService::shared().ensureBootstrapped();
    const std::int64_t calls = PythonExecutor::withGILThrowing([] {
        return py::asInteger(py::attribute(py::importModule("python_init"), "_apply_calls")).value_or(-1);
    });
    EXPECT_EQ(calls, 1);

    // The bundle comes first on the module path, then its yt-dlp folder.
    const QStringList path = PythonExecutor::withGILThrowing([] {
        QStringList entries;
        const auto elements = py::elements(py::attribute(py::importModule("sys"), "path"));
        for (const PythonObject& entry : elements.value()) {
            entries << py::asText(entry).value_or(QString());
        }
        return entries;
    });
    ASSERT_GE(path.size(), 2);
    EXPECT_EQ(path[0], YtDlpService::shared().bundle().root());
    EXPECT_EQ(path[1], YtDlpService::shared().bundle().ytDlpDir());
}

TEST(EngineStartup, ABundleWithoutInterpreterHomeKeepsTheInheritedPaths) {
    QTemporaryDir bundle;
    const auto values = probeEnvironment(bundle.path(), inheritedEnvironment());

    EXPECT_EQ(values.value(QStringLiteral("lockBeforeStart")), QStringLiteral("0"));
    EXPECT_EQ(values.value(QStringLiteral("startedFirst")), QStringLiteral("1"));
    EXPECT_EQ(values.value(QStringLiteral("first:PYTHONHOME")), QStringLiteral("/usr"));
    EXPECT_EQ(values.value(QStringLiteral("first:PYTHONPATH")), QStringLiteral("/inherited/path"));
    EXPECT_EQ(values.value(QStringLiteral("first:PYTHONIOENCODING")), QStringLiteral("UTF-8"));
    EXPECT_EQ(values.value(QStringLiteral("first:PYTHONUNBUFFERED")), QStringLiteral("1"));
    EXPECT_EQ(values.value(QStringLiteral("first:PYTHONDONTWRITEBYTECODE")), QStringLiteral("1"));
    EXPECT_EQ(values.value(QStringLiteral("first:TMPDIR")), QDir::tempPath());
    EXPECT_EQ(values.value(QStringLiteral("first:SSL_CERT_FILE")), QStringLiteral("<unset>"));

    // The second call changes nothing.
    EXPECT_EQ(values.value(QStringLiteral("startedSecond")), QStringLiteral("0"));
    EXPECT_EQ(values.value(QStringLiteral("second:PYTHONIOENCODING")), QStringLiteral("changed"));
    EXPECT_EQ(values.value(QStringLiteral("second:PYTHONHOME")), QStringLiteral("changed"));
}

TEST(EngineStartup, ABundledInterpreterHomeAndCertificatesAreUsed) {
    QTemporaryDir folder;
    const QString bundle = QDir::cleanPath(folder.path());
    // The system interpreter's prefix stands in for a bundled home.
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr"), bundle + QStringLiteral("/python")));
    QFile certificates(bundle + QStringLiteral("/cacert.pem"));
    ASSERT_TRUE(certificates.open(QIODevice::WriteOnly));
    certificates.close();

    const auto values = probeEnvironment(bundle, inheritedEnvironment());
    const QString version = QStringLiteral("%1.%2").arg(PY_MAJOR_VERSION).arg(PY_MINOR_VERSION);
    EXPECT_EQ(values.value(QStringLiteral("startedFirst")), QStringLiteral("1"));
    EXPECT_EQ(values.value(QStringLiteral("first:PYTHONHOME")), bundle + QStringLiteral("/python"));
    EXPECT_EQ(
        values.value(QStringLiteral("first:PYTHONPATH")),
        QStringList({bundle, bundle + QStringLiteral("/python/lib/python") + version,
                     bundle + QStringLiteral("/python/lib/python") + version + QStringLiteral("/lib-dynload"),
                     bundle + QStringLiteral("/yt-dlp")})
            .join(u':'));
    EXPECT_EQ(values.value(QStringLiteral("first:SSL_CERT_FILE")), bundle + QStringLiteral("/cacert.pem"));
    EXPECT_EQ(values.value(QStringLiteral("first:REQUESTS_CA_BUNDLE")),
              bundle + QStringLiteral("/cacert.pem"));
    EXPECT_EQ(values.value(QStringLiteral("second:PYTHONPATH")), QStringLiteral("changed"));
}

TEST(EngineStartup, ABrokenInterpreterHomeFailsOnceAndIsNotStartedAgain) {
    QTemporaryDir folder;
    // A home without a standard library: the interpreter cannot start.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("python/lib")));
    const auto values = probeEnvironment(folder.path(), inheritedEnvironment(), 1);
    const QString error = values.value(QStringLiteral("error"));
    EXPECT_TRUE(error.startsWith(QStringLiteral("the Python interpreter could not be started")))
        << error.toStdString();
    EXPECT_EQ(values.value(QStringLiteral("secondError")), error);
}

TEST(EngineStartup, AYtDlpInTheUserSiteWinsOverTheSystemOneAndTheBundledOneOverBoth) {
    QTemporaryDir home;
    plantYtDlp(userSite(home.path()), QStringLiteral("2099.1.1"));
    const QString inUserSite =
        QStringLiteral("2099.1.1 from ") + userSite(home.path()) + QStringLiteral("/yt_dlp");

    const Origin fromBuild = importedYtDlp(QStringLiteral(KESTRO_ORIGIN_PROBE), home.path());
    EXPECT_EQ(fromBuild.printed, inUserSite);
    // The start-up line names the yt-dlp in use.
    EXPECT_TRUE(fromBuild.engineLog.contains(QStringLiteral("[kestro] yt-dlp ") + inUserSite))
        << fromBuild.engineLog.toStdString();

    // The same program in a bundle of its own that carries a yt-dlp folder.
    QTemporaryDir bundle;
    const QString root = QDir::cleanPath(bundle.path());
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("share/kestro/yt-dlp")));
    const QString program = root + QStringLiteral("/bin/ytdlp_origin_probe");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KESTRO_ORIGIN_PROBE), program));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KESTRO_BUNDLE_DIR "/python_init.py"),
                            root + QStringLiteral("/share/kestro/python_init.py")));
    plantYtDlp(root + QStringLiteral("/share/kestro/yt-dlp"), QStringLiteral("2100.2.2"));

    const Origin fromBundle = importedYtDlp(program, home.path());
    EXPECT_EQ(fromBundle.printed,
              QStringLiteral("2100.2.2 from ") + root + QStringLiteral("/share/kestro/yt-dlp/yt_dlp"));
}
