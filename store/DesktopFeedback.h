#pragma once

#include <functional>

namespace kestro {

// The desktop's answers and signals that the download queue uses: whether
// Kestro is the active application, the system beep, and the tactile signal
// of a finished download. The application installs the beep of its widget
// toolkit; the tactile signal does nothing on a desktop, which has no such
// device, but keeps its one call site.
struct DesktopFeedback {
    std::function<bool()> isApplicationActive;
    std::function<void()> beep;
    std::function<void()> signalLevelChange;

    // Active state from the running QGuiApplication; no beep, no tactile signal.
    static DesktopFeedback system();
};

}  // namespace kestro
