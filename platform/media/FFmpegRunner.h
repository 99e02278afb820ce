#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace kestro {

// How one ffmpeg run ended.
struct FFmpegRunResult {
    // ffmpeg's exit status; absent when it could not be started or was ended
    // by a signal.
    std::optional<int> returnCode;
    // What went wrong, when the run did not succeed: ffmpeg's standard error
    // (its last part, for a very talkative run), or why it could not start.
    std::optional<QString> failureText;
    // ffmpeg said that the disk or the quota ran full. ffmpeg 5 may still end
    // with status 0 then, its output cut short: such a run did not succeed.
    bool ranOutOfSpace = false;

    bool succeeded() const { return returnCode == 0 && !ranOutOfSpace; }
};

class BundleLayout;

// Runs ffmpeg: the bundle's own when it has one, else the one on PATH. The
// arguments go straight to the program (no shell), so a file name is only
// ever a file name, whatever characters it holds. Standard input and output
// are /dev/null; standard error is read while ffmpeg runs and kept for the
// failure text.
//
// Every run is a process group of its own that never outlives Kestro: it is
// killed when the thread that started it ends (the process's end included,
// a crash or kill -9 too) and by stopAll().
class FFmpegRunner {
public:
    // Runs ffmpeg with `arguments` (without the program name) to its end.
    // Blocks the calling thread meanwhile; never throws for a failed run.
    static FFmpegRunResult run(const QStringList& arguments);

    // The ffmpeg program every part of Kestro runs (yt-dlp's merges too):
    // the bundle's bin/ffmpeg when it is an executable file, else the first
    // "ffmpeg" on PATH; empty when there is neither.
    static QString program();
    static QString program(const BundleLayout& bundle);

    // Kills every ffmpeg run in flight (quitting); their run() calls return
    // with no return code. Adopted groups are killed too.
    static void stopAll();

    // A process group that another part of Kestro started (yt-dlp's own
    // ffmpeg runs, for merging, fix-ups and audio extraction), led by
    // `group`: stopAll() ends it with the runner's own, and so does the
    // process's normal end. Released once its leader has been waited for.
    static void adoptGroup(qint64 group);
    static void releaseGroup(qint64 group);
};

}  // namespace kestro
