#pragma once

#include <QString>

namespace kestro {

// The version text the settings show: the application's version, which
// Kestro sets from the build's project version at start-up.
class AppVersion {
public:
    AppVersion() = delete;

    static inline const QString kFallback = QStringLiteral("0.1.0");

    // The given version text, or kFallback when it is empty.
    static QString of(const QString& version);

    // of() the running application's version (QCoreApplication).
    static QString current();
};

}  // namespace kestro
