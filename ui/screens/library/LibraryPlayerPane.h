#pragma once

#include "ui/screens/library/LibraryPaneContent.h"
#include "ui/screens/library/VideoPlayer.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace kestro {

class LibraryItem;
class QuilloButton;

// The right pane of the library screen, at least 320 wide, showing what the
// selection holds (LibraryPaneContent): the "Pick a clip" placeholder; one
// item playing in the window (VideoPlayer) with its title, subtitle, format
// and size tags, "Show in Folder", "Open" and a trash button; or the summary
// of several items with their total size and "Delete N items". The pane
// keeps nothing of its own but the player: showing another single item
// points the same player at the new file, showing the same one leaves
// playback alone, and leaving the single view drops the player.
class LibraryPlayerPane : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMinimumWidth = 320;

    struct Actions {
        std::function<void(const QUrl& file)> reveal;
        std::function<void(const QUrl& file)> open;
        // The single item's trash button.
        std::function<void(LibraryItem& item)> trash;
        // The summary's delete button.
        std::function<void()> deleteSelected;
    };

    explicit LibraryPlayerPane(Actions actions, QWidget* parent = nullptr);
    ~LibraryPlayerPane() override;

    void showContent(const LibraryPaneContent& content);
    const LibraryPaneContent& content() const { return content_; }

    // The player of the single view; null in the other views and for an
    // item without a local file.
    VideoPlayer* player() const { return player_; }
    // The single view's details (title, tags, actions); null in the other views.
    QWidget* details() const { return details_; }
    QuilloButton& summaryDeleteButton() const { return *summaryDelete_; }
    QLabel& summaryCount() const { return *summaryCount_; }
    QLabel& summarySize() const { return *summarySize_; }

private:
    QWidget* makePlaceholder();
    QWidget* makeSummary();
    QWidget* makeSingle();
    void showSummary(const LibraryPaneContent& content);
    void showSingle(LibraryItem& item);
    QWidget* makeDetails(LibraryItem& item);
    void placeVideoArea(QWidget* area);
    void dropDetails();

    Actions actions_;
    LibraryPaneContent content_;
    QStackedLayout* pages_;
    QWidget* placeholder_ = nullptr;
    QWidget* summary_ = nullptr;
    QLabel* summaryCount_ = nullptr;
    QLabel* summarySize_ = nullptr;
    QuilloButton* summaryDelete_ = nullptr;
    QWidget* single_ = nullptr;
    QVBoxLayout* singleLayout_ = nullptr;
    QPointer<QWidget> videoArea_;
    QPointer<VideoPlayer> player_;
    QPointer<QWidget> details_;
};

}  // namespace kestro
