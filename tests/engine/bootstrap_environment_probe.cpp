// Starts the interpreter from the bundle given on the command line and prints
// the environment the start-up set, before and after a second start-up call
// made with a changed environment. Run by the start-up tests in a process of
// its own, since the interpreter starts once per process.

#include "engine/python/GilGuard.h"
#include "engine/python/PythonHost.h"

#include <cstdio>
#include <cstdlib>

namespace {

const char* const kVariables[] = {
    "PYTHONHOME", "PYTHONPATH",    "PYTHONIOENCODING",  "PYTHONUNBUFFERED", "PYTHONDONTWRITEBYTECODE",
    "TMPDIR",     "SSL_CERT_FILE", "REQUESTS_CA_BUNDLE"};

void print(const char* phase) {
    for (const char* name : kVariables) {
        const char* value = std::getenv(name);
        std::printf("%s:%s=%s\n", phase, name, value != nullptr ? value : "<unset>");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <bundle folder>\n", argv[0]);
        return 2;
    }
    const kestro::BundleLayout bundle(QString::fromLocal8Bit(argv[1]));
    {
        kestro::GilGuard guard;
        std::printf("lockBeforeStart=%d\n", guard.holdsLock() ? 1 : 0);
    }
    try {
        std::printf("startedFirst=%d\n", kestro::PythonHost::bootstrapPython(bundle) ? 1 : 0);
        print("first");
        for (const char* name : kVariables) {
            setenv(name, "changed", 1);
        }
        std::printf("startedSecond=%d\n", kestro::PythonHost::bootstrapPython(bundle) ? 1 : 0);
        print("second");
    } catch (const std::exception& error) {
        std::printf("error=%s\n", error.what());
        // A second call must report the same failure, not start the
        // interpreter again.
        try {
            kestro::PythonHost::bootstrapPython(bundle);
            std::printf("secondError=<none>\n");
        } catch (const std::exception& again) {
            std::printf("secondError=%s\n", again.what());
        }
        return 1;
    }
    return 0;
}
