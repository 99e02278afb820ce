#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace kestro {

// One subtitle track of a page.
struct Subtitle {
    QString language;
    QString ext;
    std::optional<QUrl> url;
    bool isAutomatic = false;

    // A manual and an automatic track of the same language and format share it.
    QString id() const { return language + u'-' + ext; }

    friend bool operator==(const Subtitle&, const Subtitle&) = default;
};

size_t qHash(const Subtitle& subtitle, size_t seed = 0);

}  // namespace kestro
