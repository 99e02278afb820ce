#pragma once

#include "engine/MediaInfo.h"

#include <QUrl>
#include <QUuid>

namespace kestro {

// A probed link waiting for the user to pick one of its formats.
struct FormatPickRequest {
    QUuid id;
    QUrl url;
    MediaInfo info;

    friend bool operator==(const FormatPickRequest&, const FormatPickRequest&) = default;
};

}  // namespace kestro
