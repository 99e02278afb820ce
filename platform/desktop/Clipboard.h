#pragma once

#include <QString>
#include <optional>

namespace kestro {

// The desktop clipboard as Kestro reads it: its plain text.
class Clipboard {
public:
    Clipboard() = delete;

    // The clipboard's plain text; absent when it holds no text (or there is
    // no clipboard).
    static std::optional<QString> plainText();
};

}  // namespace kestro
