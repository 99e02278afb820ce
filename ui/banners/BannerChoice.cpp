#include "ui/banners/BannerChoice.h"

namespace kestro {

BannerChoice BannerChoice::choose(bool isOnline, const std::optional<QString>& startedBanner,
                                  const std::optional<CompletedBannerInfo>& completedBanner) {
    if (!isOnline) {
        return {Kind::offline, std::nullopt, QString()};
    }
    if (completedBanner) {
        return {Kind::completed, completedBanner, QString()};
    }
    if (startedBanner) {
        return {Kind::started, std::nullopt, *startedBanner};
    }
    return {};
}

}  // namespace kestro
