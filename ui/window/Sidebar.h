#pragma once

#include "store/Tab.h"

#include <QWidget>
#include <array>

class QLabel;

namespace kestro {

class SidebarRow;
class StatusDot;

// The main view's sidebar: Kestro's icon and name at the top, the four
// tabs in two sections (Home, Queue, Library; Settings), and the engine's
// state at the bottom. It shows what it is given and reports the user's
// choice of tab; it keeps no state of its own.
class Sidebar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMinimumWidth = 220;
    static constexpr int kIdealWidth = 240;
    static constexpr int kMaximumWidth = 280;

    explicit Sidebar(QWidget* parent = nullptr);

    // The highlighted row.
    void setSelection(Tab tab);
    // The number of downloads in flight; the Queue row shows it from 1 on.
    void setActiveBadge(int count);
    // The footer's dot and text.
    void setEngineReady(bool ready);

    SidebarRow& row(Tab tab) const;
    QString engineStatusText() const;
    QColor engineStatusColor() const;

    // The application's icon as the header shows it: drawn into
    // `size` × `size` with smooth scaling and clipped to a rounded
    // rectangle of corner radius `radius`; transparent for a null icon.
    static QImage headerIcon(const QIcon& icon, int size, qreal radius, qreal devicePixelRatio);

Q_SIGNALS:
    // The user chose a tab: a row was clicked, or the arrow keys moved on.
    void tabChosen(kestro::Tab tab);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makeRows();
    QWidget* makeFooter();

    std::array<SidebarRow*, 4> rows_{};
    Tab selection_ = Tab::home;
    StatusDot* engineDot_ = nullptr;
    QLabel* engineText_ = nullptr;
};

}  // namespace kestro
