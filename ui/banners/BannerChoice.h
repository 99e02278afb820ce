#pragma once

#include "store/CompletedBannerInfo.h"

#include <QString>
#include <optional>

namespace kestro {

// Which of the main window's banners shows, from the store's three inputs.
// At most one shows; the offline banner outranks the completion banner,
// which outranks the started banner.
struct BannerChoice {
    enum class Kind { none, offline, completed, started };

    Kind kind = Kind::none;
    // The completion banner's content, when kind is completed.
    std::optional<CompletedBannerInfo> info;
    // The started banner's text, when kind is started.
    QString label;

    // First match wins: offline while the network is unreachable, else the
    // completion banner while completedBanner is set, else the started banner
    // while startedBanner is set, else none.
    static BannerChoice choose(bool isOnline, const std::optional<QString>& startedBanner,
                               const std::optional<CompletedBannerInfo>& completedBanner);

    friend bool operator==(const BannerChoice&, const BannerChoice&) = default;
};

}  // namespace kestro
