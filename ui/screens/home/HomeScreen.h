#pragma once

#include "store/QualityTier.h"
#include "ui/screens/home/CopiedLinkWatcher.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QVariantAnimation>
#include <QWidget>
#include <memory>
#include <optional>

class QGraphicsOpacityEffect;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QScrollArea;

namespace kestro {

class CapsuleButton;
class LineIconButton;
class LiveLibraryItems;
class Store;
class CopiedLinkPill;
class QuilloButton;
class SaveButton;
class ShadowUnderlay;
class WorkingVerbLabel;

// The home screen, the window's first tab: the headline, the link card
// (link field, quality chips, "Paste & save", "Paste many", Save) and below
// it the six newest saved items, or three cards on how Kestro works while
// the library is empty; over it, the offer of a copied link.
//
// Save trims the field's text and, when it is a page link, hands it to the
// store's quick download with the chosen tier's selector. While that call
// runs the button shows an activity indicator and a verb rotates beside it;
// when the store's started banner appears (from whatever download) the
// field empties and the button shows "Saved" for 1.6 s.
//
// The main view makes a new screen each time the home tab is selected
// and deletes it (deleteLater) when another tab is, so all of this state,
// the copied-link watcher's dismissed links included, lasts as long as the
// tab stays selected. `store` must outlive the screen; the recent items are
// the first of `recents`, the window's live view of the library items. Without
// them (the library could not be opened) the screen works the same and
// shows the how-it-works cards.
class HomeScreen : public QWidget {
    Q_OBJECT

public:
    HomeScreen(Store& store, std::unique_ptr<LiveLibraryItems> recents, QWidget* parent = nullptr);
    ~HomeScreen() override;

    static constexpr int kColumnMaximumWidth = 1100;
    static constexpr int kRecentLimit = 6;
    static constexpr int kConfirmationMs = 1600;
    static constexpr int kConfirmInMs = 180;
    static constexpr int kConfirmOutMs = 220;

    // All library items, newest completion first; null without a library.
    LiveLibraryItems* recents() const { return recents_.get(); }
    CopiedLinkWatcher& pasteWatcher() { return pasteWatcher_; }

    // The link field's text.
    QString urlText() const;
    void setUrlText(const QString& text);
    // True from an accepted submit until its quick download call returns.
    bool working() const { return working_; }
    // The verb shown while working (an index into WorkingVerbs).
    int workingVerbIndex() const { return workingVerbIndex_; }
    // True while "Saved" shows.
    bool startedConfirm() const { return startedConfirm_; }
    QualityTier selectedTier() const { return selectedTier_; }
    void setSelectedTier(QualityTier tier);

    // Saves the field's link with the selected tier when the trimmed text
    // is a page link; otherwise does nothing and leaves the text as it is.
    // Does not look at `working`: a second submit runs beside the first.
    void submitLink();
    // Puts the clipboard's trimmed text in the field and submits it.
    void pasteAndSave();
    // The copied-link pill's "Use": fills the field with the link, dismisses
    // the offer for good and submits.
    void useCandidate(const QUrl& link);

    // The confirmation answers a started banner that appears, not one that
    // changes or goes.
    static bool confirmsStart(const std::optional<QString>& before, const std::optional<QString>& after);

    // The copied-link pill while it shows or moves; null before the first offer.
    CopiedLinkPill* pastePill() const { return pill_; }

Q_SIGNALS:
    void urlTextChanged();
    void workingChanged();
    void workingVerbIndexChanged();
    void startedConfirmChanged();
    void selectedTierChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* makeHero();
    // The link card's rows, top to bottom, each made with its widgets.
    QWidget* makeLinkCard();
    QHBoxLayout* makeLinkRow();
    QLineEdit* makeLinkField();
    QHBoxLayout* makeTierRow();
    QHBoxLayout* makeActionRow();
    QWidget* makeRecentSection();
    QWidget* makeHowItWorksSection();

    void setWorking(bool working);
    void setWorkingVerbIndex(int index);
    void setStartedConfirm(bool confirm);
    void rotateWorkingVerb();
    void showSaveButtonState(int durationMs = 0, const QEasingCurve& curve = QEasingCurve());
    void showChips();
    void showRecents();
    void appeared();
    void handleStartedBanner();
    void applicationStateChanged(Qt::ApplicationState state);
    void candidateChanged();
    void movePill(qreal presence);
    void placePill();
    // Moves keyboard focus from `widget`, about to be disabled or hidden,
    // back to the link field: Qt would hand it to the next widget in the
    // chain and scroll that into view.
    void keepFocusFrom(QWidget& widget);

    QCoro::Task<> runQuickDownload(QUrl link);

    Store& store_;
    std::unique_ptr<LiveLibraryItems> recents_;
    CopiedLinkWatcher pasteWatcher_;

    bool working_ = false;
    int workingVerbIndex_ = 0;
    bool startedConfirm_ = false;
    QualityTier selectedTier_ = kDefaultQualityTier;
    // The started banner as last seen, to tell its appearance from other changes.
    std::optional<QString> seenStartedBanner_;
    QTimer verbTimer_;

    QScrollArea* scroll_ = nullptr;
    QLineEdit* linkField_ = nullptr;
    LineIconButton* clearButton_ = nullptr;
    QList<CapsuleButton*> chips_;
    WorkingVerbLabel* verb_ = nullptr;
    SaveButton* saveButton_ = nullptr;
    QWidget* recentSection_ = nullptr;
    QGridLayout* recentGrid_ = nullptr;
    QWidget* howItWorksSection_ = nullptr;

    CopiedLinkPill* pill_ = nullptr;
    ShadowUnderlay* pillShadow_ = nullptr;
    QGraphicsOpacityEffect* pillOpacity_ = nullptr;
    qreal pillPresence_ = 0;
    QVariantAnimation pillMotion_;
};

}  // namespace kestro
