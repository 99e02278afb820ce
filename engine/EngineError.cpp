#include "engine/EngineError.h"

namespace kestro {

namespace {

QString describe(EngineError::Kind kind, const QString& message) {
    switch (kind) {
        case EngineError::Kind::bootstrapFailed:
            return QStringLiteral("Engine could not start: ") + message;
        case EngineError::Kind::probeFailed:
            return QStringLiteral("Could not read media info: ") + message;
        case EngineError::Kind::downloadFailed:
            return QStringLiteral("Download failed: ") + message;
        case EngineError::Kind::noFormats:
            return QStringLiteral("No downloadable formats were found.");
        case EngineError::Kind::drmProtected:
            return QStringLiteral("This video is DRM-protected and can't be saved.");
    }
    return message;
}

}  // namespace

EngineError::EngineError(Kind kind, QString message)
    : kind_(kind),
      message_(std::move(message)),
      description_(describe(kind_, message_)),
      utf8_(description_.toUtf8()) {
}

}  // namespace kestro
