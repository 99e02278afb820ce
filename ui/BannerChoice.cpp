#include "ui/BannerChoice.h"

namespace kestro {

BannerChoice BannerChoice::choose(bool isOnline, const std::optional<QString>& startedToast,
                                  const std::optional<CompletedToast>& completedToast) {
    if (!isOnline) {
        return {Kind::offline, std::nullopt, QString()};
    }
    if (completedToast) {
        return {Kind::completed, completedToast, QString()};
    }
    if (startedToast) {
        return {Kind::started, std::nullopt, *startedToast};
    }
    return {};
}

}  // namespace kestro
