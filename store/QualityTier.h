#pragma once

#include <QString>
#include <array>
#include <optional>

namespace kestro {

// The home screen's five quality tiers, in the order of its chips. A tier is
// known by its label; each stands for a yt-dlp format selector.
enum class QualityTier { k4, p1080, p720, p480, audio };

inline constexpr std::array<QualityTier, 5> kAllQualityTiers{
    QualityTier::k4, QualityTier::p1080, QualityTier::p720, QualityTier::p480, QualityTier::audio};

// The tier a screen starts from when nothing else says otherwise.
inline constexpr QualityTier kDefaultQualityTier = QualityTier::p1080;

// "4K", "1080p", "720p", "480p", "Audio".
QString qualityTierLabel(QualityTier tier);

// The selector handed to the download for this tier.
QString qualityTierFormatSelector(QualityTier tier);

// The tier whose label is exactly this text (case-sensitive), if any.
std::optional<QualityTier> qualityTierFromLabel(const QString& label);

// The first tier, in chip order, whose selector is exactly this text; any
// other text (the preferences' "best" among them) gives the default tier.
QualityTier tierForFormatID(const QString& formatID);

}  // namespace kestro
