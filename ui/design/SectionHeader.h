#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;

namespace kestro {

// A section's title row: the title in the system font at 20 semibold, ink,
// at the leading edge and, when given, a trailing widget at the trailing
// edge, the two aligned on their text baselines. Takes the full width.
//
// Qt widgets report no baseline, so the trailing widget's is taken where a
// line of its font sits when centred vertically in it, as in a label or a
// button.
class SectionHeader : public QWidget {
    Q_OBJECT

public:
    explicit SectionHeader(const QString& title, QWidget* trailing = nullptr, QWidget* parent = nullptr);

    QString title() const;
    void setTitle(const QString& title);

    QWidget* trailing() const { return trailing_; }
    // The header takes ownership; the previous trailing widget is deleted.
    void setTrailing(QWidget* trailing);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Row {
        int baseline = 0;
        int height = 0;
    };
    Row row() const;
    int spacing() const;
    void place();

    QLabel* title_;
    QPointer<QWidget> trailing_;
};

}  // namespace kestro
