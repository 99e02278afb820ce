#include "ui/screens/library/LibraryGridPane.h"

#include "store/LibraryItem.h"
#include "ui/design/Background.h"
#include "ui/design/Eyebrow.h"
#include "ui/design/Fonts.h"
#include "ui/design/Palette.h"
#include "ui/design/ParagraphView.h"
#include "ui/design/RoundedCard.h"
#include "ui/design/ScrollingColumn.h"
#include "ui/design/Spacing.h"
#include "ui/design/TypeScale.h"
#include "ui/icons/IconPaths.h"
#include "ui/icons/LineIconView.h"
#include "ui/screens/library/LibraryGrid.h"
#include "ui/screens/library/LibrarySelection.h"
#include "ui/screens/library/MarqueeOverlay.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

namespace kestro {

namespace {

constexpr qreal kEmptyCardCornerRadius = 14;
constexpr qreal kSearchCornerRadius = 10;

}  // namespace

LibraryGridPane::LibraryGridPane(LibrarySelection& selection, QWidget* parent)
    : QWidget(parent), selection_(selection), canvas_(new QWidget) {
    fillWithCanvas(*this);
    canvas_->setObjectName(QStringLiteral("libraryCanvas"));
    canvas_->setFocusPolicy(Qt::ClickFocus);
    fillWithCanvas(*canvas_);

    auto* content = new QVBoxLayout(canvas_);
    content->setContentsMargins(Spacing::all(Spacing::s32));
    content->setSpacing(Spacing::s20);
    content->addWidget(makeHeader());
    grid_ = new LibraryGrid;
    grid_->setObjectName(QStringLiteral("libraryGrid"));
    grid_->setAccessibleName(QStringLiteral("Saved items"));
    content->addWidget(grid_);
    content->addWidget(makeEmptyCard());
    auto* bottom = new QWidget;
    bottom->setFixedHeight(Spacing::s24);
    content->addWidget(bottom);
    content->addStretch(1);

    scroll_ = placeScrollingColumn(*this, canvas_);
    marquee_ = new MarqueeOverlay(canvas_);
    grid_->setViewport(scroll_->viewport());
    canvas_->installEventFilter(this);
    scroll_->viewport()->installEventFilter(this);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, grid_, &LibraryGrid::viewportMoved);

    connect(grid_, &LibraryGrid::tileFramesChanged, this,
            [this] { selection_.setTileFrames(grid_->tileFrames()); });
    connect(&selection_, &LibrarySelection::selectionChanged, this,
            [this] { grid_->setSelectedIDs(selection_.selectedIDs()); });
    connect(&selection_, &LibrarySelection::marqueeRectChanged, this,
            [this] { marquee_->setMarquee(selection_.marqueeRect()); });
    connect(grid_, &LibraryGrid::tileActivated, this, [this](LibraryItem* item, Qt::KeyboardModifiers held) {
        selection_.handleTileClick(item->id(), held);
    });
    connect(grid_, &LibraryGrid::currentTileMoved, this, [this] { scroll_->ensureWidgetVisible(grid_); });
    grid_->setSelectedIDs(selection_.selectedIDs());
}

LibraryGridPane::~LibraryGridPane() = default;

QWidget* LibraryGridPane::makeHeader() {
    auto* header = new QWidget;
    auto* layout = new QVBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::s14);
    layout->addWidget(new Eyebrow(QStringLiteral("Saved on this computer"), Palette::inkMuted()), 0,
                      Qt::AlignLeading);
    auto* title = new QLabel;
    title->setObjectName(QStringLiteral("title"));
    title->setTextFormat(Qt::PlainText);
    title->setFont(Fonts::system(TypeScale::screenTitle, QFont::Bold));
    QPalette colors = title->palette();
    colors.setColor(QPalette::WindowText, Palette::ink());
    title->setPalette(colors);
    title->setText(QStringLiteral("Library"));
    layout->addWidget(title);
    layout->addWidget(makeSearchField());
    return header;
}

QWidget* LibraryGridPane::makeSearchField() {
    auto* field = new RoundedCard(kSearchCornerRadius);
    field->setObjectName(QStringLiteral("searchField"));
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins(Spacing::sides(Spacing::s14, Spacing::s10));
    row->setSpacing(Spacing::s10);
    row->addWidget(new LineIconView(LineIcon(IconPaths::magnifyingGlass(), 1.6, false), QSize(14, 14),
                                    Palette::inkMuted()),
                   0, Qt::AlignVCenter);
    searchField_ = new QLineEdit;
    searchField_->setObjectName(QStringLiteral("searchText"));
    searchField_->setFrame(false);
    searchField_->setPlaceholderText(QStringLiteral("Search"));
    searchField_->setFont(Fonts::system(TypeScale::bodyLarge));
    searchField_->setAccessibleName(QStringLiteral("Search the library"));
    QPalette colors = searchField_->palette();
    colors.setColor(QPalette::Base, Palette::surface());
    colors.setColor(QPalette::Text, Palette::ink());
    colors.setColor(QPalette::PlaceholderText, Palette::inkMuted());
    searchField_->setPalette(colors);
    searchField_->setTextMargins(0, 0, 0, 0);
    row->addWidget(searchField_, 1);
    connect(searchField_, &QLineEdit::textChanged, this, &LibraryGridPane::searchChanged);
    return field;
}

QWidget* LibraryGridPane::makeEmptyCard() {
    emptyCard_ = new RoundedCard(kEmptyCardCornerRadius);
    emptyCard_->setObjectName(QStringLiteral("emptyCard"));
    auto* layout = new QVBoxLayout(emptyCard_);
    layout->setContentsMargins(Spacing::all(Spacing::s28));
    layout->setSpacing(Spacing::s14);
    layout->addWidget(new ParagraphView(QStringLiteral("Empty library"),
                                        Fonts::system(TypeScale::title, QFont::DemiBold), Palette::ink()));
    layout->addWidget(
        new ParagraphView(QStringLiteral("Anything you save lands here. Paste a link on the Home "
                                         "tab or drag one onto the window."),
                          Fonts::system(TypeScale::bodyLarge), Palette::inkSecondary()));
    emptyCard_->hide();
    return emptyCard_;
}

void LibraryGridPane::showItems(bool libraryEmpty, QList<LibraryItem*> visible, bool changed) {
    grid_->setItems(std::move(visible), changed);
    if (emptyCard_->isHidden() == libraryEmpty) {
        emptyCard_->setVisible(libraryEmpty);
    }
    if (grid_->isHidden() != libraryEmpty) {
        grid_->setVisible(!libraryEmpty);
    }
}

LibraryItem* LibraryGridPane::itemAt(const QPointF& canvasPoint) const {
    if (grid_->isHidden()) {
        return nullptr;
    }
    return grid_->itemAt(canvasPoint - QPointF(grid_->pos()));
}

bool LibraryGridPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport()) {
        if (event->type() == QEvent::Resize) {
            grid_->viewportMoved();
        }
        return false;
    }
    if (watched == canvas_) {
        return handleMouse(event);
    }
    return QWidget::eventFilter(watched, event);
}

bool LibraryGridPane::handleMouse(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) {
                return false;
            }
            // The grid takes the keys from here on, the canvas while it is hidden.
            if (grid_->isVisible()) {
                grid_->setFocus(Qt::MouseFocusReason);
            } else {
                canvas_->setFocus(Qt::MouseFocusReason);
            }
            pressPoint_ = mouse->position();
            pressedItem_ = itemAt(mouse->position());
            dragging_ = false;
            return true;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!pressPoint_ || !mouse->buttons().testFlag(Qt::LeftButton)) {
                return false;
            }
            const QPointF moved = mouse->position() - *pressPoint_;
            if (!dragging_ && std::hypot(moved.x(), moved.y()) >= kDragThreshold) {
                dragging_ = true;
            }
            if (dragging_) {
                selection_.marqueeChanged(*pressPoint_, mouse->position(), mouse->modifiers());
            }
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || !pressPoint_) {
                return false;
            }
            if (dragging_) {
                selection_.marqueeEnded();
            }
            // A tile is clicked when the button goes down and up on it; the
            // tail of a marquee is ignored by the selection itself.
            LibraryItem* released = itemAt(mouse->position());
            if (released != nullptr && released == pressedItem_) {
                if (!dragging_) {
                    grid_->setCurrentItem(released);
                }
                selection_.handleTileClick(released->id(), mouse->modifiers());
            }
            pressPoint_.reset();
            pressedItem_ = nullptr;
            dragging_ = false;
            return true;
        }
        case QEvent::ContextMenu: {
            auto* menu = static_cast<QContextMenuEvent*>(event);
            if (LibraryItem* item = itemAt(QPointF(menu->pos()))) {
                Q_EMIT contextMenuRequested(item, menu->globalPos());
                return true;
            }
            return false;
        }
        default:
            return false;
    }
}

}  // namespace kestro
