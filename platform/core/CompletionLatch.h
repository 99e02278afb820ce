#pragma once

#include <QCoroTask>
#include <QObject>
#include <memory>

namespace kestro {

// Marks the end of an asynchronous job so that later jobs can wait for it.
// Main thread only.
class CompletionLatch : public QObject {
    Q_OBJECT

public:
    bool isDone() const { return done_; }
    void markDone();

    // Resumes once the latch is done (at once when it already is).
    static QCoro::Task<> waitFor(std::shared_ptr<CompletionLatch> latch);

Q_SIGNALS:
    void done();

private:
    bool done_ = false;
};

}  // namespace kestro
