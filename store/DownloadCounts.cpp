#include "store/DownloadCounts.h"

namespace kestro {

DownloadCounts DownloadCounts::of(const QList<std::shared_ptr<DownloadProgressState>>& items) {
    DownloadCounts counts;
    for (const auto& item : items) {
        switch (item->state().kind()) {
            case ItemState::Kind::queued:
                ++counts.queued;
                break;
            case ItemState::Kind::done:
                ++counts.done;
                break;
            case ItemState::Kind::running:
            case ItemState::Kind::postProcessing:
            case ItemState::Kind::failed:
            case ItemState::Kind::cancelled:
                break;
        }
    }
    return counts;
}

}  // namespace kestro
