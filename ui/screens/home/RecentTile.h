#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QString>
#include <QUrl>
#include <optional>

namespace kestro {

class LibraryItem;
class ParagraphView;
class ThumbnailBox;

// One saved item on the home screen: its thumbnail, its title on at most
// two lines and a muted subline, on a card of radius 16. A button without
// decoration; what a press does is the screen's.
class RecentTile : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr qreal kCornerRadius = 16;

    // Reads the record's title, uploader, source link and thumbnail file
    // now; the thumbnail falls back to the placeholder when it is missing
    // or unreadable.
    explicit RecentTile(const LibraryItem& item, QWidget* parent = nullptr);
    RecentTile(const QString& title, const QString& subline, QImage thumbnail, QWidget* parent = nullptr);

    // The uploader when there is one, else the host of the source link,
    // else nothing.
    static QString subline(const std::optional<QString>& uploader, const QUrl& sourceURL);

    QString title() const;
    QString subline() const;
    const ThumbnailBox& thumbnail() const { return *thumbnail_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThumbnailBox* thumbnail_;
    ParagraphView* title_;
    ParagraphView* subline_;
};

}  // namespace kestro
