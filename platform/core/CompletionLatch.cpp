#include "platform/core/CompletionLatch.h"

#include <QCoroSignal>

namespace kestro {

void CompletionLatch::markDone() {
    if (done_) {
        return;
    }
    done_ = true;
    Q_EMIT done();
}

QCoro::Task<> CompletionLatch::waitFor(std::shared_ptr<CompletionLatch> latch) {
    if (!latch || latch->isDone()) {
        co_return;
    }
    co_await qCoro(latch.get(), &CompletionLatch::done);
}

}  // namespace kestro
