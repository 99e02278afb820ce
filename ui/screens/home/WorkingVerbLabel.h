#pragma once

#include <QString>
#include <QVariantAnimation>
#include <QWidget>

namespace kestro {

// The verb beside the Save button while a quick download call runs: the
// verb of WorkingVerbs at an index, in 13 semibold muted ink, padded 4 on
// its trailing side. A new index can cross-fade from the old verb.
class WorkingVerbLabel : public QWidget {
    Q_OBJECT

public:
    explicit WorkingVerbLabel(QWidget* parent = nullptr);

    int index() const { return index_; }
    // The text shown (once a cross-fade ends).
    QString text() const;
    // Shows the verb at index; animated, the old verb fades out while the
    // new one fades in, over the verbs' cross-fade time, easing in and out.
    void setIndex(int index, bool animated);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int index_ = 0;
    int previousIndex_ = 0;
    qreal progress_ = 1;
    QVariantAnimation fade_;
};

}  // namespace kestro
