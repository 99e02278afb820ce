#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

namespace kestro {

class CookieFileRecord;
class LiveQuery;
class ModelContext;

// The saved sites' cookie records as one context holds them, by host: what
// the settings' "Logged-in sites" show. It reads the library again whenever
// any container of the process saves cookie records to the file. The records are objects
// of the context and live as long as it does. Main thread.
class LiveCookieRecords : public QObject {
    Q_OBJECT

public:
    // Reads the records at once.
    explicit LiveCookieRecords(ModelContext& context, QObject* parent = nullptr);
    ~LiveCookieRecords() override;

    // All of them, in their order; made afresh at each call.
    QList<CookieFileRecord*> records() const;
    // Whether `record` is an object of the list's context.
    bool holds(const CookieFileRecord& record) const;

    // Deletes the record, one the list holds; the context's autosave writes
    // the deletion and the list then drops it.
    void deleteRecord(CookieFileRecord& record) const;

Q_SIGNALS:
    // Records came, went or moved, were read afresh, or one of them changed.
    void changed();

private:
    QPointer<ModelContext> context_;
    std::unique_ptr<LiveQuery> query_;
};

}  // namespace kestro
