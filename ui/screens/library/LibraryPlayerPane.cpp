#include "ui/screens/library/LibraryPlayerPane.h"

#include "platform/core/ByteCountFormatter.h"
#include "store/LibraryItem.h"
#include "store/ShownText.h"
#include "ui/design/Background.h"
#include "ui/design/Fonts.h"
#include "ui/design/LineIconButton.h"
#include "ui/design/Palette.h"
#include "ui/design/ParagraphView.h"
#include "ui/design/QuilloButton.h"
#include "ui/design/Spacing.h"
#include "ui/design/Tag.h"
#include "ui/design/TypeScale.h"
#include "ui/icons/IconPaths.h"
#include "ui/icons/LineIconView.h"
#include "ui/screens/library/LibraryRules.h"
#include "ui/screens/library/VideoPlayer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMediaPlayer>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace kestro {

namespace {

QLabel* centredLabel(const QString& text, const QFont& font, const QColor& color) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    label->setFont(font);
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText, color);
    label->setPalette(colors);
    label->setText(text);
    return label;
}

// A centred column in a page that fills the pane, inset 40.
QVBoxLayout* centredColumn(QWidget* page, int spacing) {
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(Spacing::all(Spacing::s40));
    outer->setSpacing(spacing);
    outer->addStretch(1);
    return outer;
}

QString itemsText(QStringView format, qsizetype count) {
    return format.toString().arg(count);
}

}  // namespace

LibraryPlayerPane::LibraryPlayerPane(Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)), pages_(new QStackedLayout(this)) {
    fillWithCanvas(*this);
    setMinimumWidth(kMinimumWidth);
    pages_->addWidget(makePlaceholder());
    pages_->addWidget(makeSummary());
    pages_->addWidget(makeSingle());
    pages_->setCurrentWidget(placeholder_);
}

LibraryPlayerPane::~LibraryPlayerPane() = default;

QWidget* LibraryPlayerPane::makePlaceholder() {
    placeholder_ = new QWidget;
    placeholder_->setObjectName(QStringLiteral("placeholder"));
    QVBoxLayout* column = centredColumn(placeholder_, Spacing::s14);
    column->addWidget(
        new LineIconView(LineIcon(IconPaths::play(), 1.6, true), QSize(36, 36), Palette::neutral()), 0,
        Qt::AlignHCenter);
    column->addWidget(centredLabel(QStringLiteral("Pick a clip"),
                                   Fonts::system(TypeScale::sectionTitle, QFont::DemiBold), Palette::ink()));
    column->addWidget(centredLabel(QStringLiteral("Click any tile to play it here."),
                                   Fonts::system(TypeScale::body), Palette::inkMuted()));
    column->addStretch(1);
    return placeholder_;
}

QWidget* LibraryPlayerPane::makeSummary() {
    summary_ = new QWidget;
    summary_->setObjectName(QStringLiteral("summary"));
    QVBoxLayout* column = centredColumn(summary_, Spacing::s16);
    column->addWidget(
        new LineIconView(LineIcon(IconPaths::squareGrid(), 1.6, true), QSize(36, 36), Palette::inkMuted()), 0,
        Qt::AlignHCenter);
    summaryCount_ = centredLabel(QString(), Fonts::system(TypeScale::title, QFont::DemiBold), Palette::ink());
    summaryCount_->setObjectName(QStringLiteral("summaryCount"));
    column->addWidget(summaryCount_);
    summarySize_ = centredLabel(QString(), Fonts::system(TypeScale::body), Palette::inkMuted());
    summarySize_->setObjectName(QStringLiteral("summarySize"));
    column->addWidget(summarySize_);
    column->addSpacing(Spacing::s6);
    summaryDelete_ = new QuilloButton(QuilloButton::Kind::secondary, QString());
    summaryDelete_->setObjectName(QStringLiteral("summaryDelete"));
    summaryDelete_->setFont(Fonts::system(TypeScale::body, QFont::DemiBold));
    connect(summaryDelete_, &QAbstractButton::clicked, this, [this] {
        if (actions_.deleteSelected) {
            actions_.deleteSelected();
        }
    });
    column->addWidget(summaryDelete_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return summary_;
}

QWidget* LibraryPlayerPane::makeSingle() {
    single_ = new QWidget;
    single_->setObjectName(QStringLiteral("single"));
    singleLayout_ = new QVBoxLayout(single_);
    singleLayout_->setContentsMargins(0, 0, 0, 0);
    singleLayout_->setSpacing(0);
    return single_;
}

void LibraryPlayerPane::showContent(const LibraryPaneContent& content) {
    content_ = content;
    switch (content.kind) {
        case LibraryPaneContent::Kind::placeholder:
            placeVideoArea(nullptr);
            dropDetails();
            pages_->setCurrentWidget(placeholder_);
            break;
        case LibraryPaneContent::Kind::summary:
            placeVideoArea(nullptr);
            dropDetails();
            showSummary(content);
            pages_->setCurrentWidget(summary_);
            break;
        case LibraryPaneContent::Kind::single:
            showSingle(*content.item);
            pages_->setCurrentWidget(single_);
            break;
    }
}

void LibraryPlayerPane::showSummary(const LibraryPaneContent& content) {
    summaryCount_->setText(itemsText(u"%1 items selected", content.count));
    summarySize_->setText(formatByteCount(content.totalBytes));
    const QString label = itemsText(u"Delete %1 items", content.count);
    if (summaryDelete_->label().plainText() != label) {
        summaryDelete_->setLabel(QuilloButtonLabel()
                                     .setSpacing(Spacing::s6)
                                     .addIcon(LineIcon(IconPaths::trash(), 1.6, false), QSizeF(13, 13))
                                     .addText(label));
    }
}

void LibraryPlayerPane::placeVideoArea(QWidget* area) {
    if (videoArea_ != nullptr && videoArea_ != area) {
        if (videoArea_ == player_) {
            // Silent at once, though deleted only later.
            player_->mediaPlayer().stop();
            player_ = nullptr;
        }
        singleLayout_->removeWidget(videoArea_);
        videoArea_->hide();
        videoArea_->deleteLater();
    }
    videoArea_ = area;
    if (area != nullptr && singleLayout_->indexOf(area) < 0) {
        singleLayout_->insertWidget(0, area, 1);
    }
}

void LibraryPlayerPane::showSingle(LibraryItem& item) {
    if (const std::optional<QUrl> file = item.localFileURL()) {
        if (player_ != nullptr) {
            player_->setUrl(*file);
        } else {
            auto* player = new VideoPlayer(*file);
            player->setObjectName(QStringLiteral("player"));
            placeVideoArea(player);
            player_ = player;
        }
    } else {
        // No file to play: a sunken well with the play glyph.
        auto* well = new QWidget;
        well->setObjectName(QStringLiteral("videoPlaceholder"));
        fillBackground(*well, Palette::surfaceSunken());
        auto* centre = new QVBoxLayout(well);
        centre->addWidget(
            new LineIconView(LineIcon(IconPaths::play(), 1.6, true), QSize(28, 28), Palette::ink()), 0,
            Qt::AlignCenter);
        placeVideoArea(well);
    }

    // The details follow the record as it is now.
    dropDetails();
    details_ = makeDetails(item);
    singleLayout_->addWidget(details_, 0);
}

void LibraryPlayerPane::dropDetails() {
    // Deleted once control is back in the event loop: their trash button
    // may be what asked for the change.
    if (details_ != nullptr) {
        singleLayout_->removeWidget(details_);
        details_->hide();
        details_->deleteLater();
        details_ = nullptr;
    }
}

QWidget* LibraryPlayerPane::makeDetails(LibraryItem& item) {
    auto* details = new QWidget;
    details->setObjectName(QStringLiteral("details"));
    auto* column = new QVBoxLayout(details);
    column->setContentsMargins(Spacing::all(Spacing::s20));
    column->setSpacing(Spacing::s12);

    auto* title = new ParagraphView(shownText(item.title()), Fonts::system(TypeScale::title, QFont::DemiBold),
                                    Palette::ink());
    title->setObjectName(QStringLiteral("detailsTitle"));
    column->addWidget(title);
    auto* subtitle = new ParagraphView(shownText(LibraryRules::subtitle(item)),
                                       Fonts::system(TypeScale::body), Palette::inkMuted());
    subtitle->setObjectName(QStringLiteral("detailsSubtitle"));
    column->addWidget(subtitle);

    auto* tags = new QHBoxLayout;
    tags->setSpacing(Spacing::s8);
    auto* format = new Tag(item.formatLabel(), Palette::inkSecondary(), false);
    format->setObjectName(QStringLiteral("formatTag"));
    tags->addWidget(format);
    auto* size = new Tag(formatByteCount(item.fileSizeBytes()), Palette::inkMuted(), false);
    size->setObjectName(QStringLiteral("sizeTag"));
    tags->addWidget(size);
    tags->addStretch(1);
    column->addLayout(tags);

    column->addSpacing(Spacing::s8);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(Spacing::s10);
    const QFont actionFont = Fonts::system(TypeScale::footnote, QFont::DemiBold);
    if (const std::optional<QUrl> file = item.localFileURL()) {
        auto* reveal =
            new QuilloButton(QuilloButton::Kind::secondary,
                             QuilloButtonLabel()
                                 .setSpacing(Spacing::s6)
                                 .addIcon(LineIcon(IconPaths::folder(), 1.6, false), QSizeF(12, 12))
                                 .addText(QStringLiteral("Show in Folder")));
        reveal->setObjectName(QStringLiteral("revealButton"));
        reveal->setFont(actionFont);
        reveal->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(reveal, &QAbstractButton::clicked, this, [this, url = *file] {
            if (actions_.reveal) {
                actions_.reveal(url);
            }
        });
        actions->addWidget(reveal);
        auto* open = new QuilloButton(QuilloButton::Kind::primary,
                                      QuilloButtonLabel()
                                          .setSpacing(Spacing::s6)
                                          .addIcon(LineIcon(IconPaths::play(), 1.6, true), QSizeF(12, 12))
                                          .addText(QStringLiteral("Open")));
        open->setObjectName(QStringLiteral("openButton"));
        open->setFont(actionFont);
        open->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(open, &QAbstractButton::clicked, this, [this, url = *file] {
            if (actions_.open) {
                actions_.open(url);
            }
        });
        actions->addWidget(open);
    }
    actions->addStretch(1);
    auto* trash = new LineIconButton(LineIcon(IconPaths::trash(), 1.6, false), QSize(16, 16),
                                     Palette::danger(), QSize(32, 32));
    trash->setObjectName(QStringLiteral("trashButton"));
    trash->setAccessibleName(QStringLiteral("Delete"));
    trash->setToolTip(QStringLiteral("Delete"));
    connect(trash, &QAbstractButton::clicked, this, [this, target = QPointer<LibraryItem>(&item)] {
        if (target != nullptr && actions_.trash) {
            actions_.trash(*target);
        }
    });
    actions->addWidget(trash);
    column->addLayout(actions);
    return details;
}

}  // namespace kestro
