#pragma once

#include <array>

namespace kestro {

// The main window's tabs, in the order the sidebar lists them.
enum class MacTab { home, downloads, library, settings };

inline constexpr std::array<MacTab, 4> kAllMacTabs{MacTab::home, MacTab::downloads, MacTab::library,
                                                   MacTab::settings};

}  // namespace kestro
