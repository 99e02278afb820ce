#pragma once

#include <QString>
#include <cstdint>

namespace kestro {

// Writes byte counts the way file sizes are shown to people: decimal units
// (1 KB = 1000 bytes), whole bytes and kilobytes, one decimal for megabytes and
// two for larger units, trailing zeros dropped: "Zero KB", "1 byte",
// "512 bytes", "2 KB", "1.5 MB", "3.27 GB".
QString formatByteCount(std::int64_t bytes);

}  // namespace kestro
