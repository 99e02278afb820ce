#pragma once

#include <QString>
#include <QStringList>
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

    bool succeeded() const { return returnCode == 0; }
};

// Runs the `ffmpeg` found on PATH. The arguments go straight to the program
// (no shell), so a file name is only ever a file name, whatever characters it
// holds. Standard input and output are /dev/null; standard error is read
// while ffmpeg runs and kept for the failure text.
class FFmpegRunner {
public:
    // Runs ffmpeg with `arguments` (without the program name) to its end.
    // Blocks the calling thread meanwhile; never throws for a failed run.
    static FFmpegRunResult run(const QStringList& arguments);
};

}  // namespace kestro
