#pragma once

namespace kestro {

// What the system reports about the current route to the network.
struct NetworkPath {
    bool isOnline = true;    // the route is usable
    bool isMetered = false;  // metered, or a cellular link
    bool usesWiFi = true;

    friend bool operator==(const NetworkPath&, const NetworkPath&) = default;
};

}  // namespace kestro
