#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace kestro {

// The rule every typed, pasted or batched link is held to: the text parses
// as a URL with a scheme, and the scheme as written begins with "http"
// ("HTTPS://…" and a bare host name are refused).
std::optional<QUrl> pageLink(const QString& text);

// The same after trimming white space and line breaks at both ends.
std::optional<QUrl> trimmedPageLink(const QString& text);

// The page links among the words of a text split at any Unicode white space,
// in their order (a link given twice is taken twice).
QList<QUrl> pageLinksInText(const QString& text);

// How many page links pageLinksInText finds in a text, without keeping them.
qsizetype linkCount(const QString& text);

// The link's host, absent when it has none.
std::optional<QString> linkHost(const QUrl& link);

// The link an opened URL carries in its first "url" query item
// (percent-decoded, not held to the link rule).
std::optional<QUrl> deepLinkTarget(const QUrl& opened);

}  // namespace kestro
