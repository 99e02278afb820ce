#pragma once

#include <array>

namespace kestro {

// The main window's tabs, in the order the sidebar lists them.
enum class Tab { home, downloads, library, settings };

inline constexpr std::array<Tab, 4> kAllTabs{Tab::home, Tab::downloads, Tab::library, Tab::settings};

}  // namespace kestro
