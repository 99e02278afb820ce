#pragma once

#include <functional>

namespace kestro {

// The desktop's answers and signals that the download queue uses: whether
// Kestro is the active application, the system beep and the haptic
// level-change feedback. The application installs the beep of its widget
// toolkit; haptics do nothing on desktops without them.
struct DesktopFeedback {
    std::function<bool()> isApplicationActive;
    std::function<void()> beep;
    std::function<void()> performLevelChangeHaptic;

    // Active state from the running QGuiApplication; no beep, no haptics.
    static DesktopFeedback system();
};

}  // namespace kestro
