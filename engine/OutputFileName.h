#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kestro {

// How the engine names a download's file so that it never replaces another
// file and always fits the file system's 255 bytes per name, with room for
// every ending yt-dlp and the transcoder add while they work (".part",
// ".f137", "-Frag12", ".temp", ".transcoded.mp4" in place of the extension).

// The longest file name, in bytes of UTF-8, that the output template may
// give before a copy number is added.
inline constexpr qsizetype kMaximumOutputNameBytes = 192;

// The endings of the image that stands for a media file: yt-dlp writes the
// site's thumbnail, and the library its poster frame, beside the file under
// its base name ("clip.mp4" → "clip.jpg"). In the library's order of
// preference.
const QStringList& thumbnailExtensions();

// The path without the extension of its last component: "a/clip.mp4" gives
// "a/clip"; a name without a dot, or only a leading one, stays whole.
QString pathWithoutExtension(const QString& path);

// Whether a download must not take `path` for its file: a file (not a
// folder) is there already, or an image under its base name, which the new
// file would then share or replace ("clip.jpg" of "clip.webm" takes
// "clip.mp4" too).
bool isOutputNameTaken(const QString& path);

// The UTF-8 size of the path's last component.
qsizetype fileNameBytes(const QString& path);

// The output template with every "%(title)s" limited to `bytes` bytes of
// UTF-8 (yt-dlp's "B" conversion, which never cuts a character in two).
QString templateWithTitleBytes(const QString& outputTemplate, qsizetype bytes);

// The output template that names copy `number` (2, 3, …): " (number)" before
// the final ".%(ext)s", or at the end of a template without one.
QString templateWithCopyNumber(const QString& outputTemplate, int number);

// The path yt-dlp gives the page's file under an output template.
using PreparedPath = std::function<QString(const QString& outputTemplate)>;

// The output template of one run: the title cut so that the name fits (when
// the template holds the title), then the first copy number whose file does
// not exist yet, so no other file is ever replaced. `title` is the page's.
QString outputTemplateForRun(const QString& outputTemplate, const QString& title,
                             const PreparedPath& preparedPath);

}  // namespace kestro
