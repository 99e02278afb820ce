#pragma once

#include <QString>
#include <QStringList>

namespace kestro {

// The verbs the home screen shows, one after the other, while a quick
// download call runs. The index only ever moves forward, wrapping after the
// eighth: a new call goes on from the verb at which the last one stopped.
class WorkingVerbs {
public:
    WorkingVerbs() = delete;

    static constexpr int kCount = 8;
    // How long each verb shows before the next fades in, and that fade.
    static constexpr int kIntervalMs = 2800;
    static constexpr int kCrossFadeMs = 550;

    // "Reading", "Sniffing", "Whirring", "Tinkering", "Scheming", "Hatching",
    // "Rummaging", "Conjuring".
    static const QStringList& verbs();
    // The verb at index (0 to 7) followed by "…".
    static QString text(int index);
    // The index after index, wrapping after the last verb.
    static int next(int index);
};

}  // namespace kestro
