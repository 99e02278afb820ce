#pragma once

#include "ui/design/Spacing.h"
#include "ui/screens/downloads/DownloadMetrics.h"

#include <QColor>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

class QAbstractButton;
class QHBoxLayout;
class QLabel;

namespace kestro {

class DownloadMetricsLine;
class DownloadProgressBar;
class DownloadProgressState;
class ItemState;
class ParagraphView;
class StatusDot;
class Store;

// One download of the downloads list, padded 18 on every side. Its top line
// holds the icon tile, the title (two lines at most) over the page's host,
// the status dot and word, and the one action the state offers; below it
// the progress bar and the metrics line.
//
// The row shows its item and never writes to it. It follows the item's own
// change signals: a change of progress repaints the bar and the metrics
// line of this row alone, without laying the list out again; a change of
// state or title updates the rest. Cancel and Retry go to the store, Play
// to the file opener; the store keeps a download from being retried twice
// at once, whatever row asks.
class DownloadRow : public QWidget {
    Q_OBJECT

public:
    // Opens a file with the desktop's default application; its result is
    // not looked at. The screens' default is QDesktopServices::openUrl.
    using FileOpener = std::function<bool(const QUrl&)>;

    enum class Action { none, play, cancel, retry };

    static constexpr int kPadding = Spacing::s18;

    // `store` must outlive the row; an empty `openFile` opens files with
    // QDesktopServices::openUrl.
    DownloadRow(std::shared_ptr<DownloadProgressState> item, Store& store, FileOpener openFile,
                QWidget* parent = nullptr);
    ~DownloadRow() override;

    // Play for a done download with a file, Cancel while a download is
    // queued, running or post-processing, Retry for a failed one, nothing
    // for a done download without a file and for a cancelled one.
    static Action actionFor(const ItemState& state, bool hasFile);
    // What the row shows under the title: the URL's host, or the URL's full
    // text when it has none.
    static QString sourceText(const QUrl& url);

    const std::shared_ptr<DownloadProgressState>& item() const { return item_; }

    // What the row shows now.
    QString titleText() const;
    QString statusText() const;
    QColor statusTint() const;
    Action action() const { return action_; }
    // The button of the action; null when there is none.
    QAbstractButton* actionButton() const { return actionButton_; }
    const DownloadMetrics& metrics() const;
    std::optional<double> barFraction() const;

    // Opens the done download's file, unless it has been moved or deleted.
    void play();
    // Has the store cancel the download.
    void cancel();
    // Has the store retry the download when it is still failed; the retry
    // runs on its own and may outlive the row.
    void retry();

Q_SIGNALS:
    // The row's action, and with it its button, changed.
    void actionChanged();

private:
    void showState();
    void showProgress();
    void showAction(Action action);
    QAbstractButton* makeButton(Action action);

    std::shared_ptr<DownloadProgressState> item_;
    Store& store_;
    FileOpener openFile_;
    Action action_ = Action::none;

    QHBoxLayout* topLine_ = nullptr;
    ParagraphView* title_ = nullptr;
    StatusDot* dot_ = nullptr;
    QLabel* status_ = nullptr;
    QAbstractButton* actionButton_ = nullptr;
    DownloadProgressBar* bar_ = nullptr;
    DownloadMetricsLine* metricsLine_ = nullptr;
};

}  // namespace kestro
