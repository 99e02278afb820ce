#include "platform/media/MediaAsset.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace kestro {

namespace {

// AV_TIME_BASE_Q without its C compound literal.
constexpr AVRational kMicroseconds{1, AV_TIME_BASE};

struct FormatContextClose {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecContextFree {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScalerFree {
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};

using FormatContext = std::unique_ptr<AVFormatContext, FormatContextClose>;
using CodecContext = std::unique_ptr<AVCodecContext, CodecContextFree>;
using Frame = std::unique_ptr<AVFrame, FrameFree>;
using Packet = std::unique_ptr<AVPacket, PacketFree>;
using Scaler = std::unique_ptr<SwsContext, ScalerFree>;

FormatContext openInput(const QString& path) {
    // The "file:" protocol takes the rest literally: a colon in the name is
    // never read as another protocol.
    const QByteArray url = QByteArrayLiteral("file:") + QFile::encodeName(path);
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, url.constData(), nullptr, nullptr) != 0) {
        return nullptr;
    }
    return FormatContext(context);
}

std::optional<double> positiveSeconds(int64_t value, AVRational timeBase) {
    if (value == AV_NOPTS_VALUE) {
        return std::nullopt;
    }
    const double seconds = double(value) * av_q2d(timeBase);
    if (!std::isfinite(seconds) || seconds <= 0) {
        return std::nullopt;
    }
    return seconds;
}

// The container's duration, else the longest stream's, as the header states
// them.
std::optional<double> headerDuration(const AVFormatContext* format) {
    if (auto seconds = positiveSeconds(format->duration, kMicroseconds)) {
        return seconds;
    }
    std::optional<double> longest;
    for (unsigned int index = 0; index < format->nb_streams; ++index) {
        const AVStream* stream = format->streams[index];
        if (auto seconds = positiveSeconds(stream->duration, stream->time_base)) {
            longest = std::max(longest.value_or(0.0), *seconds);
        }
    }
    return longest;
}

// The first video stream that is a moving picture (not attached cover art).
int videoStreamIndex(const AVFormatContext* format) {
    for (unsigned int index = 0; index < format->nb_streams; ++index) {
        const AVStream* stream = format->streams[index];
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
            (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) == 0) {
            return int(index);
        }
    }
    return -1;
}

// The clockwise turn, in quarter turns, that shows the stream upright.
int clockwiseQuarterTurns(const AVStream* stream) {
    const auto* matrix =
        reinterpret_cast<const int32_t*>(av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr));
    if (matrix == nullptr) {
        return 0;
    }
    // The matrix rotates counter-clockwise by this angle.
    const double degrees = av_display_rotation_get(matrix);
    if (!std::isfinite(degrees)) {
        return 0;
    }
    const int quarters = int(std::lround(-degrees / 90.0));
    return ((quarters % 4) + 4) % 4;
}

// Decodes from the key frame before `target` up to the first frame at or
// after it; at the end of the stream the last frame decoded stands.
Frame decodeFrameAt(AVFormatContext* format, int streamIndex, AVCodecContext* decoder, int64_t target) {
    Frame decoded(av_frame_alloc());
    Frame kept(av_frame_alloc());
    Packet packet(av_packet_alloc());
    if (!decoded || !kept || !packet) {
        return nullptr;
    }
    bool haveFrame = false;
    bool reachedTarget = false;

    const auto receiveFrames = [&] {
        while (!reachedTarget && avcodec_receive_frame(decoder, decoded.get()) == 0) {
            av_frame_unref(kept.get());
            av_frame_move_ref(kept.get(), decoded.get());
            haveFrame = true;
            const int64_t timestamp = kept->best_effort_timestamp;
            reachedTarget = timestamp != AV_NOPTS_VALUE && timestamp >= target;
        }
    };

    while (!reachedTarget && av_read_frame(format, packet.get()) >= 0) {
        if (packet->stream_index == streamIndex && avcodec_send_packet(decoder, packet.get()) >= 0) {
            receiveFrames();
        }
        av_packet_unref(packet.get());
    }
    if (!reachedTarget && avcodec_send_packet(decoder, nullptr) >= 0) {
        receiveFrames();
    }
    return haveFrame ? std::move(kept) : nullptr;
}

// The size that fits `size` in `box` keeping the aspect, never larger than
// `size` itself.
QSize fittedSize(double width, double height, QSize box) {
    const double scale = std::min({1.0, box.width() / width, box.height() / height});
    return {std::max(1, int(std::lround(width * scale))), std::max(1, int(std::lround(height * scale)))};
}

// The old full-range ("J") formats are the plain ones with the full range.
AVPixelFormat plainFormat(AVPixelFormat format, bool& fullRange) {
    switch (format) {
        case AV_PIX_FMT_YUVJ420P:
            fullRange = true;
            return AV_PIX_FMT_YUV420P;
        case AV_PIX_FMT_YUVJ422P:
            fullRange = true;
            return AV_PIX_FMT_YUV422P;
        case AV_PIX_FMT_YUVJ444P:
            fullRange = true;
            return AV_PIX_FMT_YUV444P;
        case AV_PIX_FMT_YUVJ440P:
            fullRange = true;
            return AV_PIX_FMT_YUV440P;
        default:
            return format;
    }
}

std::optional<VideoFrame> scaledRgb(const AVFrame* frame, QSize size) {
    bool fullRange = frame->color_range == AVCOL_RANGE_JPEG;
    const AVPixelFormat source = plainFormat(AVPixelFormat(frame->format), fullRange);
    Scaler scaler(sws_getContext(frame->width, frame->height, source, size.width(), size.height(),
                                 AV_PIX_FMT_RGB24, SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!scaler) {
        return std::nullopt;
    }
    const int* coefficients = sws_getCoefficients(frame->colorspace);
    sws_setColorspaceDetails(scaler.get(), coefficients, fullRange ? 1 : 0,
                             sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);

    VideoFrame rgb{size.width(), size.height(), size.width() * 3, {}};
    rgb.rgb.resize(qsizetype(rgb.bytesPerLine) * rgb.height);
    uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(rgb.rgb.data()), nullptr, nullptr, nullptr};
    const int strides[4] = {rgb.bytesPerLine, 0, 0, 0};
    if (sws_scale(scaler.get(), frame->data, frame->linesize, 0, frame->height, planes, strides) !=
        rgb.height) {
        return std::nullopt;
    }
    return rgb;
}

// Turns the picture clockwise by quarter turns.
VideoFrame turnedClockwise(const VideoFrame& source, int quarters) {
    if (quarters == 0) {
        return source;
    }
    const bool sideways = quarters % 2 == 1;
    VideoFrame turned;
    turned.width = sideways ? source.height : source.width;
    turned.height = sideways ? source.width : source.height;
    turned.bytesPerLine = turned.width * 3;
    turned.rgb.resize(qsizetype(turned.bytesPerLine) * turned.height);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            int toX = x;
            int toY = y;
            switch (quarters) {
                case 1:
                    toX = source.height - 1 - y;
                    toY = x;
                    break;
                case 2:
                    toX = source.width - 1 - x;
                    toY = source.height - 1 - y;
                    break;
                case 3:
                    toX = y;
                    toY = source.width - 1 - x;
                    break;
            }
            const char* from = source.rgb.constData() + qsizetype(y) * source.bytesPerLine + x * 3;
            char* to = turned.rgb.data() + qsizetype(toY) * turned.bytesPerLine + toX * 3;
            std::copy(from, from + 3, to);
        }
    }
    return turned;
}

}  // namespace

std::optional<double> MediaAsset::duration(const QString& path) {
    FormatContext format = openInput(path);
    if (!format) {
        return std::nullopt;
    }
    if (auto seconds = headerDuration(format.get())) {
        return seconds;
    }
    // Some containers state no duration in their header; libavformat then
    // estimates it from the stream's timestamps or bit rate.
    if (avformat_find_stream_info(format.get(), nullptr) < 0) {
        return std::nullopt;
    }
    return headerDuration(format.get());
}

std::optional<VideoFrame> MediaAsset::posterFrame(const QString& path, double seconds, QSize maximumSize) {
    FormatContext format = openInput(path);
    if (!format || avformat_find_stream_info(format.get(), nullptr) < 0) {
        return std::nullopt;
    }
    const int streamIndex = videoStreamIndex(format.get());
    if (streamIndex < 0) {
        return std::nullopt;
    }
    AVStream* stream = format->streams[streamIndex];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (codec == nullptr) {
        return std::nullopt;
    }
    CodecContext decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0 ||
        avcodec_open2(decoder.get(), codec, nullptr) < 0) {
        return std::nullopt;
    }

    int64_t target = av_rescale_q(std::llround(seconds * AV_TIME_BASE), kMicroseconds, stream->time_base);
    if (stream->start_time != AV_NOPTS_VALUE) {
        target += stream->start_time;
    }
    // A file that cannot seek is decoded from its start.
    av_seek_frame(format.get(), streamIndex, target, AVSEEK_FLAG_BACKWARD);
    Frame frame = decodeFrameAt(format.get(), streamIndex, decoder.get(), target);
    if (!frame) {
        // Some containers (MPEG-TS) seek by timestamp alone and may land
        // between key frames, where nothing decodes: read from the start.
        avcodec_flush_buffers(decoder.get());
        if (av_seek_frame(format.get(), -1, 0, AVSEEK_FLAG_BYTE) < 0) {
            av_seek_frame(format.get(), -1, INT64_MIN, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY);
        }
        frame = decodeFrameAt(format.get(), streamIndex, decoder.get(), target);
    }
    if (!frame || frame->width <= 0 || frame->height <= 0) {
        return std::nullopt;
    }

    // The picture as shown: non-square pixels widen or narrow it, and a
    // sideways rotation swaps the box it has to fit.
    const AVRational aspect = av_guess_sample_aspect_ratio(format.get(), stream, frame.get());
    const double shownWidth = aspect.num > 0 && aspect.den > 0 ? frame->width * av_q2d(aspect) : frame->width;
    const int quarters = clockwiseQuarterTurns(stream);
    const QSize box = quarters % 2 == 1 ? maximumSize.transposed() : maximumSize;

    const std::optional<VideoFrame> rgb = scaledRgb(frame.get(), fittedSize(shownWidth, frame->height, box));
    if (!rgb) {
        return std::nullopt;
    }
    return turnedClockwise(*rgb, quarters);
}

}  // namespace kestro
