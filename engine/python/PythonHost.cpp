#include "engine/python/PythonHost.h"

#include "engine/python/PythonApi.h"
#include "engine/python/PythonError.h"

#include <Python.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <mutex>
#include <optional>

namespace kestro {

namespace {

std::mutex& environmentLock() {
    static std::mutex lock;
    return lock;
}

bool done = false;
// Why the interpreter could not start. It is not started a second time: an
// interpreter whose initialization failed half-way cannot be initialized again.
std::optional<QString> startFailure;

void setVariable(const char* name, const QString& value) {
    qputenv(name, value.toUtf8());
}

void setEnvironment(const BundleLayout& bundle) {
    const QString home = bundle.pythonHome();
    if (QFileInfo::exists(home)) {
        setVariable("PYTHONHOME", home);
        setVariable("PYTHONPATH", QStringList{bundle.resourcesDir(), bundle.pythonStandardLibrary(),
                                              bundle.pythonDynamicModules(), bundle.ytDlpDir()}
                                      .join(u':'));
    }
    setVariable("PYTHONIOENCODING", QStringLiteral("UTF-8"));
    setVariable("PYTHONUNBUFFERED", QStringLiteral("1"));
    setVariable("PYTHONDONTWRITEBYTECODE", QStringLiteral("1"));
    setVariable("TMPDIR", QDir::tempPath());

    const QString certificates = bundle.certificateFile();
    if (QFileInfo::exists(certificates)) {
        setVariable("SSL_CERT_FILE", certificates);
        setVariable("REQUESTS_CA_BUNDLE", certificates);
    }
}

// Py_InitializeEx(0), but reporting a failed start (a broken interpreter
// home, say) instead of ending the process.
void startInterpreter() {
    PyConfig config;
    PyConfig_InitPythonConfig(&config);
    config.install_signal_handlers = 0;  // SIGINT stays the application's
    config.parse_argv = 0;
    const PyStatus status = Py_InitializeFromConfig(&config);
    PyConfig_Clear(&config);
    if (PyStatus_Exception(status) || !Py_IsInitialized()) {
        const QString reason =
            status.err_msg != nullptr ? QString::fromUtf8(status.err_msg) : QStringLiteral("unknown error");
        throw PythonError(QStringLiteral("the Python interpreter could not be started: ") + reason);
    }
}

// The interpreter is never finalised, and when the process ends its threads
// may still be running Python (the extractors' warm-up, a probe, a download
// being cancelled) while the exit handlers tear down the libraries under
// them. Taking the interpreter lock for good once the application object
// goes away stops those threads at their next switch, before any exit
// handler runs.
void holdInterpreterUntilExit() {
    if (Py_IsInitialized()) {
        PyGILState_Ensure();
    }
}

}  // namespace

bool PythonHost::bootstrapPython(const BundleLayout& bundle) {
    std::lock_guard guard(environmentLock());
    if (done) {
        return false;
    }
    setEnvironment(bundle);

    if (startFailure) {
        throw PythonError(*startFailure);
    }
    const bool startedNow = !Py_IsInitialized();
    if (startedNow) {
        try {
            startInterpreter();
        } catch (const PythonError& error) {
            startFailure = error.text();
            throw;
        }
        qAddPostRoutine(holdInterpreterUntilExit);
    }

    const auto giveUpLockOnFailure = [&] {
        if (startedNow) {
            PyEval_SaveThread();
        }
    };
    try {
        const PythonObject argv = py::newList({py::toPython(QString())});
        PySys_SetObject("argv", argv.get());
        const PythonObject sys = py::importModule("sys");
        py::attribute(sys, "version");
    } catch (...) {
        giveUpLockOnFailure();
        throw;
    }

    done = true;
    return startedNow;
}

void PythonHost::prepareEnvironment(const BundleLayout& bundle) {
    std::lock_guard guard(environmentLock());
    if (!done) {
        setEnvironment(bundle);
    }
}

bool PythonHost::isStarted() {
    std::lock_guard guard(environmentLock());
    return done;
}

}  // namespace kestro
