#include "ui/design/ScrollingColumn.h"

#include "ui/design/Background.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace kestro {

QScrollArea* placeScrollingColumn(QWidget& screen, QWidget* column) {
    auto* scroll = new QScrollArea(&screen);
    scroll->setFrameShape(QFrame::NoFrame);
    // A click on the column's buttons or its empty parts leaves the keyboard
    // focus where it was (a scroll area would take it for itself); the wheel
    // and the scroll bar still scroll, and Tab still brings a focused child
    // into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    scroll->setWidget(column);
    fillWithCanvas(*scroll->viewport());
    auto* layout = new QVBoxLayout(&screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scroll);
    return scroll;
}

}  // namespace kestro
