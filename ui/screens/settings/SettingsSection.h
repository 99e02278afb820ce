#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace kestro {

class HairlineDivider;

// One titled group of the settings form: its header text above a card that
// holds the group's rows, a hairline between each two rows shown. A section
// without a header text shows the card alone.
class SettingsSection : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal kCornerRadius = 10;

    explicit SettingsSection(const QString& header, QWidget* parent = nullptr);

    // Null for a section without a header.
    QLabel* header() const { return header_; }

    // Adds a row below the others; the section takes it over.
    void addRow(QWidget* row);
    // Shows or hides a row with the hairline that goes with it.
    void setRowShown(QWidget* row, bool shown);

private:
    void placeDividers();

    QLabel* header_ = nullptr;
    QWidget* card_;
    QVBoxLayout* rows_;
    QList<QWidget*> rowList_;
    // The hairline above each row but the first.
    QList<HairlineDivider*> dividers_;
};

}  // namespace kestro
