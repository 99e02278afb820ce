#include "engine/MediaInfo.h"

#include "engine/RecordHash.h"

namespace kestro {

namespace {

template <typename T>
size_t hashList(const QList<T>& list, size_t seed) {
    RecordHash hash(seed);
    hash.add(list.size());
    for (const T& element : list) {
        hash.add(qHash(element, 0));
    }
    return hash.value();
}

}  // namespace

size_t qHash(const MediaInfo& info, size_t seed) {
    return RecordHash(seed)
        .add(info.id)
        .add(info.title)
        .add(info.uploader)
        .add(info.durationSeconds)
        .add(info.thumbnailURL)
        .add(info.webpageURL)
        .add(info.extractor)
        .add(hashList(info.formats, 0))
        .add(hashList(info.subtitles, 0))
        .add(info.isPlaylist)
        .add(hashList(info.playlistEntries, 0))
        .value();
}

}  // namespace kestro
