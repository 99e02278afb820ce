#pragma once

#include <QMetaType>
#include <QString>

namespace kestro {

// The status of one download. postProcessing carries its stage text, failed
// its error text; two states are equal when their cases and texts are.
class ItemState {
public:
    enum class Kind { queued, running, postProcessing, done, failed, cancelled };

    ItemState() = default;

    static ItemState queued() { return {Kind::queued, {}}; }
    static ItemState running() { return {Kind::running, {}}; }
    static ItemState postProcessing(QString stage) { return {Kind::postProcessing, std::move(stage)}; }
    static ItemState done() { return {Kind::done, {}}; }
    static ItemState failed(QString error) { return {Kind::failed, std::move(error)}; }
    static ItemState cancelled() { return {Kind::cancelled, {}}; }

    Kind kind() const { return kind_; }
    // The stage of postProcessing, the error of failed; empty otherwise.
    const QString& text() const { return text_; }

    // queued, running and postProcessing are active; the others finished.
    bool isActive() const {
        return kind_ == Kind::queued || kind_ == Kind::running || kind_ == Kind::postProcessing;
    }
    bool isFinished() const { return !isActive(); }

    friend bool operator==(const ItemState&, const ItemState&) = default;

private:
    ItemState(Kind kind, QString text) : kind_(kind), text_(std::move(text)) {}

    Kind kind_ = Kind::queued;
    QString text_;
};

}  // namespace kestro

Q_DECLARE_METATYPE(kestro::ItemState)
