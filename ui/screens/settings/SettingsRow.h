#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace kestro {

// One row of a settings section: a label at the leading edge and, when
// given, a control or value at the trailing edge. Without a label the
// control takes the whole row.
class SettingsRow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMinimumHeight = 40;

    SettingsRow(const QString& label, QWidget* trailing, QWidget* parent = nullptr);
    // The control alone, from edge to edge of the row.
    explicit SettingsRow(QWidget* control, QWidget* parent = nullptr);

    // Null for a row without a label.
    QLabel* label() const { return label_; }

    // The row's text font (13) and a plain label in it.
    static QFont textFont();
    static QLabel* plainLabel(const QString& text, const QColor& color);

private:
    QLabel* label_ = nullptr;
};

}  // namespace kestro
