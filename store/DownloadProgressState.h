#pragma once

#include "engine/DownloadEvent.h"
#include "store/ItemState.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <cstdint>
#include <optional>

namespace kestro {

// The observable record of one download, from the moment the store queues
// it until the user clears it. Every setter notifies only on a change. Lives
// on the main thread.
class DownloadProgressState : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString formatLabel READ formatLabel NOTIFY formatLabelChanged)

public:
    DownloadProgressState(QUrl url, QString formatID, QString formatLabel, QObject* parent = nullptr);

    const QUuid& id() const { return id_; }
    const QUrl& url() const { return url_; }
    const QString& formatID() const { return formatID_; }

    const QString& title() const { return title_; }
    const QString& formatLabel() const { return formatLabel_; }
    std::int64_t bytesDone() const { return bytesDone_; }
    std::optional<std::int64_t> bytesTotal() const { return bytesTotal_; }
    std::optional<double> speedBytesPerSecond() const { return speedBytesPerSecond_; }
    std::optional<double> etaSeconds() const { return etaSeconds_; }
    std::optional<std::int64_t> fragmentIndex() const { return fragmentIndex_; }
    std::optional<std::int64_t> fragmentCount() const { return fragmentCount_; }
    const ItemState& state() const { return state_; }
    const std::optional<QUrl>& localFileURL() const { return localFileURL_; }

    void setTitle(const QString& title);
    void setFormatLabel(const QString& label);
    void setBytesDone(std::int64_t bytes);
    void setBytesTotal(std::optional<std::int64_t> bytes);
    void setSpeedBytesPerSecond(std::optional<double> speed);
    void setEtaSeconds(std::optional<double> seconds);
    void setFragmentIndex(std::optional<std::int64_t> index);
    void setFragmentCount(std::optional<std::int64_t> count);
    void setState(const ItemState& state);
    void setLocalFileURL(const std::optional<QUrl>& url);

    // Updates the record from one engine event.
    void apply(const DownloadEvent& event);

    // The progress ratio: fragments when known, else bytes (not capped, as
    // the total may be an estimate); absent when neither is known.
    std::optional<double> fraction() const;

Q_SIGNALS:
    void titleChanged();
    void formatLabelChanged();
    void bytesDoneChanged();
    void bytesTotalChanged();
    void speedBytesPerSecondChanged();
    void etaSecondsChanged();
    void fragmentIndexChanged();
    void fragmentCountChanged();
    void stateChanged();
    void localFileURLChanged();

private:
    const QUuid id_;
    const QUrl url_;
    const QString formatID_;
    QString title_;
    QString formatLabel_;
    std::int64_t bytesDone_ = 0;
    std::optional<std::int64_t> bytesTotal_;
    std::optional<double> speedBytesPerSecond_;
    std::optional<double> etaSeconds_;
    std::optional<std::int64_t> fragmentIndex_;
    std::optional<std::int64_t> fragmentCount_;
    ItemState state_ = ItemState::queued();
    std::optional<QUrl> localFileURL_;
};

}  // namespace kestro
