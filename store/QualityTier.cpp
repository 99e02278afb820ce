#include "store/QualityTier.h"

namespace kestro {

QString qualityTierLabel(QualityTier tier) {
    switch (tier) {
        case QualityTier::k4:
            return QStringLiteral("4K");
        case QualityTier::p1080:
            return QStringLiteral("1080p");
        case QualityTier::p720:
            return QStringLiteral("720p");
        case QualityTier::p480:
            return QStringLiteral("480p");
        case QualityTier::audio:
            return QStringLiteral("Audio");
    }
    return {};
}

QString qualityTierFormatSelector(QualityTier tier) {
    switch (tier) {
        case QualityTier::k4:
            return QStringLiteral("bestvideo[height<=2160]+bestaudio/best[height<=2160]");
        case QualityTier::p1080:
            return QStringLiteral("bestvideo[height<=1080]+bestaudio/best[height<=1080]");
        case QualityTier::p720:
            return QStringLiteral("bestvideo[height<=720]+bestaudio/best[height<=720]");
        case QualityTier::p480:
            return QStringLiteral("bestvideo[height<=480]+bestaudio/best[height<=480]");
        case QualityTier::audio:
            return QStringLiteral("bestaudio[ext=m4a]/bestaudio");
    }
    return {};
}

std::optional<QualityTier> qualityTierFromLabel(const QString& label) {
    for (const QualityTier tier : kAllQualityTiers) {
        if (qualityTierLabel(tier) == label) {
            return tier;
        }
    }
    return std::nullopt;
}

QualityTier tierForFormatID(const QString& formatID) {
    for (const QualityTier tier : kAllQualityTiers) {
        if (qualityTierFormatSelector(tier) == formatID) {
            return tier;
        }
    }
    return kDefaultQualityTier;
}

}  // namespace kestro
