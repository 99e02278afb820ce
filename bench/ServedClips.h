#pragma once

#include "tests/support/LocalHttpServer.h"
#include "tests/support/MediaFixtures.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

namespace kestro::bench {

// `count` copies of one small H.264 clip, each under its own name, served on
// 127.0.0.1 for the benchmark's run.
class ServedClips {
public:
    explicit ServedClips(int count) {
        const QString original = folder_.filePath(QStringLiteral("clip.mp4"));
        test::MediaFixtures::mp4H264Aac(original, 0.5);
        for (int i = 0; i < count; ++i) {
            QFile::copy(original, folder_.filePath(QStringLiteral("clip%1.mp4").arg(i)));
        }
        server_.emplace(folder_.path());
        for (int i = 0; i < count; ++i) {
            urls_ << server_->url(QStringLiteral("clip%1.mp4").arg(i)).toString();
        }
    }

    // The copies' addresses, in order.
    const QStringList& urls() const { return urls_; }
    test::LocalHttpServer& server() { return *server_; }

private:
    QTemporaryDir folder_;
    std::optional<test::LocalHttpServer> server_;
    QStringList urls_;
};

}  // namespace kestro::bench
