#include "ui/screens/downloads/DownloadsScreen.h"

#include "store/DownloadCounts.h"
#include "store/DownloadProgressState.h"
#include "store/Store.h"
#include "ui/design/Background.h"
#include "ui/design/CapsuleLabelButton.h"
#include "ui/design/Eyebrow.h"
#include "ui/design/Fonts.h"
#include "ui/design/Palette.h"
#include "ui/design/ParagraphView.h"
#include "ui/design/RoundedCard.h"
#include "ui/design/ScrollingColumn.h"
#include "ui/design/Spacing.h"
#include "ui/design/TypeScale.h"
#include "ui/icons/IconPaths.h"
#include "ui/icons/LineIcon.h"
#include "ui/screens/downloads/DownloadList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

namespace kestro {

namespace {

constexpr qreal kCardCornerRadius = 14;
constexpr int kSeparatorHeight = 28;

QLabel* plainLabel(const QString& text, const QFont& font, const QColor& color) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText, color);
    label->setPalette(colors);
    label->setText(text);
    return label;
}

// Shows or hides a widget only when that changes what it is: a first
// setVisible(true) on a widget in a hidden screen would lay it out for nothing.
void showIf(QWidget& widget, bool shown) {
    if (widget.isHidden() == shown) {
        widget.setVisible(shown);
    }
}

void showNumber(QLabel& label, int value) {
    const QString text = QString::number(value);
    if (label.text() != text) {
        label.setText(text);
    }
}

}  // namespace

DownloadsScreen::DownloadsScreen(Store& store, QWidget* parent) : DownloadsScreen(store, {}, parent) {
}

DownloadsScreen::DownloadsScreen(Store& store, DownloadRow::FileOpener openFile, QWidget* parent)
    : QWidget(parent), store_(store) {
    fillWithCanvas(*this);

    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("downloadsColumn"));
    column->setMaximumWidth(kColumnMaximumWidth);
    fillWithCanvas(*column);
    auto* content = new QVBoxLayout(column);
    content->setContentsMargins(Spacing::all(Spacing::s32));
    content->setSpacing(Spacing::s24);
    content->addWidget(makeHeader());
    content->addWidget(makeEmptyCard());
    listCard_ = new RoundedCard(kCardCornerRadius);
    listCard_->setObjectName(QStringLiteral("listCard"));
    auto* card = new QVBoxLayout(listCard_);
    card->setContentsMargins(0, 0, 0, 0);
    card->setSpacing(0);
    list_ = new DownloadList(store_, std::move(openFile));
    list_->setObjectName(QStringLiteral("downloadList"));
    card->addWidget(list_);
    content->addWidget(listCard_);
    auto* bottom = new QWidget;
    bottom->setFixedHeight(Spacing::s24);
    content->addWidget(bottom);
    content->addStretch(1);

    scroll_ = placeScrollingColumn(*this, column);
    list_->setScrollArea(scroll_);

    connect(&store_, &Store::activeDownloadsChanged, this, &DownloadsScreen::showList);
    showList();
}

DownloadsScreen::~DownloadsScreen() = default;

QWidget* DownloadsScreen::makeHeader() {
    auto* header = new QWidget;
    auto* layout = new QVBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::s12);

    auto* eyebrowRow = new QHBoxLayout;
    eyebrowRow->setContentsMargins(0, 0, 0, 0);
    eyebrowRow->addWidget(new Eyebrow(QStringLiteral("Live"), Palette::inkMuted()), 0, Qt::AlignVCenter);
    eyebrowRow->addStretch(1);
    const QFont clearFont = Fonts::system(TypeScale::footnote, QFont::DemiBold);
    QuilloButtonLabel clearLabel;
    clearLabel.setSpacing(Spacing::s6)
        .addIcon(LineIcon(IconPaths::close(), 1.6, false), QSizeF(10, 10))
        .addText(QStringLiteral("Clear finished"), clearFont);
    auto* clearButton =
        new CapsuleLabelButton(std::move(clearLabel), clearFont, Spacing::s12, Spacing::capsuleVertical,
                               {Palette::surface(), Palette::inkSecondary(), Palette::hairline()});
    clearButton->setObjectName(QStringLiteral("clearButton"));
    clearButton->setAccessibleName(QStringLiteral("Clear finished downloads"));
    connect(clearButton, &QAbstractButton::clicked, this, &DownloadsScreen::clearFinished);
    clearButton_ = clearButton;
    eyebrowRow->addWidget(clearButton_, 0, Qt::AlignVCenter);
    layout->addLayout(eyebrowRow);

    QLabel* title = plainLabel(QStringLiteral("Downloads"),
                               Fonts::system(TypeScale::screenTitle, QFont::Bold), Palette::ink());
    title->setObjectName(QStringLiteral("title"));
    layout->addWidget(title);
    layout->addWidget(makeStatsStrip());
    return header;
}

QWidget* DownloadsScreen::makeStatsStrip() {
    statsStrip_ = new RoundedCard(kCardCornerRadius);
    statsStrip_->setObjectName(QStringLiteral("statsStrip"));
    auto* strip = new QHBoxLayout(statsStrip_);
    strip->setContentsMargins(Spacing::sides(Spacing::s18, Spacing::s14));
    strip->setSpacing(Spacing::s24);
    const QFont labelFont = Fonts::tracked(Fonts::system(TypeScale::caption), 0.6);
    const QFont valueFont = Fonts::system(TypeScale::sectionTitle, QFont::DemiBold);
    const auto addCounter = [&](const QString& label, const QString& name) {
        auto* counter = new QVBoxLayout;
        counter->setSpacing(Spacing::s4);
        counter->addWidget(plainLabel(label.toUpper(), labelFont, Palette::inkMuted()), 0, Qt::AlignLeading);
        QLabel* value = plainLabel(QStringLiteral("0"), valueFont, Palette::ink());
        value->setObjectName(name);
        counter->addWidget(value, 0, Qt::AlignLeading);
        strip->addLayout(counter, 1);
        return value;
    };
    const auto addSeparator = [&] {
        auto* separator = new QWidget;
        separator->setFixedSize(1, kSeparatorHeight);
        fillBackground(*separator, Palette::hairline());
        strip->addWidget(separator, 0, Qt::AlignVCenter);
    };
    activeCount_ = addCounter(QStringLiteral("Active"), QStringLiteral("activeCount"));
    addSeparator();
    queuedCount_ = addCounter(QStringLiteral("Queued"), QStringLiteral("queuedCount"));
    addSeparator();
    doneCount_ = addCounter(QStringLiteral("Done"), QStringLiteral("doneCount"));
    return statsStrip_;
}

QWidget* DownloadsScreen::makeEmptyCard() {
    emptyCard_ = new RoundedCard(kCardCornerRadius);
    emptyCard_->setObjectName(QStringLiteral("emptyCard"));
    auto* layout = new QVBoxLayout(emptyCard_);
    layout->setContentsMargins(Spacing::all(Spacing::s28));
    layout->setSpacing(Spacing::s14);
    layout->addWidget(new ParagraphView(QStringLiteral("Nothing in the queue"),
                                        Fonts::system(TypeScale::title, QFont::DemiBold), Palette::ink()));
    layout->addWidget(new ParagraphView(
        QStringLiteral("Paste a link on the Home tab. Active and finished downloads show up here."),
        Fonts::system(TypeScale::bodyLarge), Palette::inkSecondary()));
    return emptyCard_;
}

QList<DownloadRow*> DownloadsScreen::rows() const {
    return list_->rows();
}

DownloadRow* DownloadsScreen::row(const QUuid& id) const {
    return list_->row(id);
}

void DownloadsScreen::showList() {
    const Store::ItemList& items = store_.activeDownloads();
    watchStates();
    list_->setItems(items);
    showIf(*listCard_, !items.isEmpty());
    showIf(*emptyCard_, items.isEmpty());
    showCounts();
}

void DownloadsScreen::watchStates() {
    const Store::ItemList& items = store_.activeDownloads();
    QSet<QUuid> listed;
    listed.reserve(items.size());
    for (const auto& item : items) {
        listed.insert(item->id());
        if (!watched_.contains(item->id())) {
            watched_.insert(item->id(), connect(item.get(), &DownloadProgressState::stateChanged, this,
                                                &DownloadsScreen::showCounts));
        }
    }
    for (auto entry = watched_.begin(); entry != watched_.end();) {
        if (listed.contains(entry.key())) {
            ++entry;
            continue;
        }
        disconnect(entry.value());
        entry = watched_.erase(entry);
    }
}

void DownloadsScreen::showCounts() {
    const DownloadCounts counts = DownloadCounts::of(store_.activeDownloads());
    showNumber(*activeCount_, store_.activeCount());
    showNumber(*queuedCount_, counts.queued);
    showNumber(*doneCount_, counts.done);
    showIf(*statsStrip_, !store_.activeDownloads().isEmpty());
    showIf(*clearButton_, store_.finishedCount() >= 1);
}

void DownloadsScreen::clearFinished() {
    store_.clearFinished();
}

}  // namespace kestro
