#pragma once

#include <QString>
#include <QStringList>

namespace kestro {

// How the settings' languages field shows and reads the preferred subtitle
// languages: a list shown as its entries joined with ", ", and typed text
// read back as the comma-separated pieces, trimmed of spaces and tabs.
class SubtitleLanguages {
public:
    SubtitleLanguages() = delete;

    // The entries in order, joined with ", "; empty for an empty list.
    static QString text(const QStringList& languages);

    // The text split at every ",", each piece trimmed of spaces and tabs at
    // both ends (line breaks stay), pieces left empty dropped. Order,
    // duplicates and letter case stay as typed; nothing is validated.
    static QStringList parse(const QString& text);
};

}  // namespace kestro
