#pragma once

namespace kestro {

// What the system reports about the current route to the network.
struct NetworkPath {
    bool isSatisfied = true;  // the route is usable
    bool isExpensive = false;  // metered, or a cellular link
    bool usesWiFi = true;

    friend bool operator==(const NetworkPath&, const NetworkPath&) = default;
};

}  // namespace kestro
