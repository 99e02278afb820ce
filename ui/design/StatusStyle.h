#pragma once

#include "store/ItemState.h"

#include <QColor>
#include <QString>

namespace kestro {

// How a download's state is shown wherever it appears: its word and the
// palette colour of its dot. The stage text of postProcessing and the error
// text of failed are not part of it.
struct StatusStyle {
    QString label;
    QColor tint;

    friend bool operator==(const StatusStyle&, const StatusStyle&) = default;
};

// queued "Queued" neutral, running "Downloading" accent, postProcessing
// "Processing" warning, done "Done" success, failed "Failed" danger,
// cancelled "Cancelled" neutral.
StatusStyle statusStyle(const ItemState& state);

}  // namespace kestro
