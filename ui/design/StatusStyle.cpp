#include "ui/design/StatusStyle.h"

#include "ui/design/Palette.h"

namespace kestro {

StatusStyle statusStyle(const ItemState& state) {
    switch (state.kind()) {
        case ItemState::Kind::queued:
            return {QStringLiteral("Queued"), Palette::neutral()};
        case ItemState::Kind::running:
            return {QStringLiteral("Downloading"), Palette::accent()};
        case ItemState::Kind::postProcessing:
            return {QStringLiteral("Processing"), Palette::warning()};
        case ItemState::Kind::done:
            return {QStringLiteral("Done"), Palette::success()};
        case ItemState::Kind::failed:
            return {QStringLiteral("Failed"), Palette::danger()};
        case ItemState::Kind::cancelled:
            return {QStringLiteral("Cancelled"), Palette::neutral()};
    }
    return {QStringLiteral("Queued"), Palette::neutral()};
}

}  // namespace kestro
