#include "engine/InterpreterOutput.h"

#include "engine/EngineLog.h"
#include "engine/python/PythonApi.h"

namespace kestro {

namespace {

using LineWriter = void (*)(const QString& line);

PythonObject lineWriter(LineWriter write) {
    return py::nativeCallable([write](const QList<PythonObject>& arguments) {
        if (!arguments.isEmpty()) {
            if (const std::optional<QString> line = py::asText(arguments.first())) {
                write(*line);
            }
        }
        return py::none();
    });
}

}  // namespace

void routeInterpreterOutput(const PythonObject& companion) {
    const PythonObject ytDlpLine =
        lineWriter([](const QString& line) { qCDebug(lcYtDlp).noquote() << line; });
    const PythonObject kestroLine =
        lineWriter([](const QString& line) { qCInfo(lcEngine).noquote() << line; });
    py::call(py::attribute(companion, "route_output"), {{"", ytDlpLine}, {"", kestroLine}});
}

}  // namespace kestro
