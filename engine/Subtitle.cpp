#include "engine/Subtitle.h"

#include "engine/RecordHash.h"

namespace kestro {

size_t qHash(const Subtitle& subtitle, size_t seed) {
    return RecordHash(seed)
        .add(subtitle.language)
        .add(subtitle.ext)
        .add(subtitle.url)
        .add(subtitle.isAutomatic)
        .value();
}

}  // namespace kestro
