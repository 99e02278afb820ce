#pragma once

#include <QString>
#include <functional>

namespace kestro {

// How the engine names a download's file so that it never replaces another
// file and always fits the file system's 255 bytes per name, with room for
// every ending yt-dlp and the transcoder add while they work (".part",
// ".f137", "-Frag12", ".temp", ".transcoded.mp4" in place of the extension).

// The longest file name, in bytes of UTF-8, that the output template may
// give before a copy number is added.
inline constexpr qsizetype kMaximumOutputNameBytes = 192;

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
