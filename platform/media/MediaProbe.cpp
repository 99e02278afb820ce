#include "platform/media/MediaProbe.h"

#include <QFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
}

namespace kestro {

namespace {

// Owns an opened AVFormatContext and closes it with its owner.
class FormatContext {
public:
    FormatContext() = default;
    ~FormatContext() { avformat_close_input(&context_); }
    FormatContext(const FormatContext&) = delete;
    FormatContext& operator=(const FormatContext&) = delete;

    // Opens `url`; false when libavformat cannot read it as media.
    bool open(const QByteArray& url) {
        return avformat_open_input(&context_, url.constData(), nullptr, nullptr) == 0;
    }

    AVFormatContext* get() const { return context_; }

private:
    AVFormatContext* context_ = nullptr;
};

std::optional<QString> codecName(AVCodecID id) {
    if (id == AV_CODEC_ID_NONE || avcodec_descriptor_get(id) == nullptr) {
        return std::nullopt;
    }
    return QString::fromLatin1(avcodec_get_name(id));
}

}  // namespace

std::optional<QList<ProbedStream>> MediaProbe::streams(const QString& path) {
    // The "file:" protocol takes the rest literally, so a name with a colon in
    // it is never mistaken for another protocol.
    FormatContext format;
    if (!format.open(QByteArrayLiteral("file:") + QFile::encodeName(path))) {
        return std::nullopt;
    }
    // Fills in what the container's header leaves out. When it cannot, the
    // header's streams still stand.
    avformat_find_stream_info(format.get(), nullptr);

    QList<ProbedStream> streams;
    streams.reserve(format.get()->nb_streams);
    for (unsigned int index = 0; index < format.get()->nb_streams; ++index) {
        const AVCodecParameters* parameters = format.get()->streams[index]->codecpar;
        const char* type = av_get_media_type_string(parameters->codec_type);
        streams.append({type ? std::optional(QString::fromLatin1(type)) : std::nullopt,
                        codecName(parameters->codec_id)});
    }
    return streams;
}

}  // namespace kestro
