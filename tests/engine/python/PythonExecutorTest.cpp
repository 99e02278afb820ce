#include "engine/python/PythonApi.h"
#include "engine/python/PythonError.h"
#include "engine/python/PythonExecutor.h"
#include "tests/engine/PythonTestSupport.h"

#include <gtest/gtest.h>
#include "tests/support/QtPrinters.h"

#include <Python.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

using namespace kestro;

TEST(PythonExecutor, RunsJobsOfOneQueueInOrderWithoutOverlap) {
    test::ensureEngine();
    std::mutex mutex;
    std::vector<int> order;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    std::promise<void> allDone;

    constexpr int kJobs = 20;
    for (int i = 0; i < kJobs; ++i) {
        PythonExecutor::probe().submit([&, i] {
            if (running.fetch_add(1) != 0) {
                overlapped = true;
            }
            EXPECT_EQ(PyGILState_Check(), 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            {
                std::lock_guard guard(mutex);
                order.push_back(i);
            }
            running.fetch_sub(1);
            if (i == kJobs - 1) {
                allDone.set_value();
            }
        });
    }
    allDone.get_future().wait();
    EXPECT_FALSE(overlapped);
    std::vector<int> expected(kJobs);
    for (int i = 0; i < kJobs; ++i) {
        expected[i] = i;
    }
    EXPECT_EQ(order, expected);
}

TEST(PythonExecutor, WithGILThrowingGivesTheLockBackBeforeTheErrorReachesTheCaller) {
    test::ensureEngine();
    EXPECT_THROW(PythonExecutor::withGILThrowing([] { return py::importModule("no_such_module_here"); }),
                 PythonError);
    EXPECT_EQ(PyGILState_Check(), 0);
    const int answer = PythonExecutor::withGILThrowing([] { return PyGILState_Check(); });
    EXPECT_EQ(answer, 1);
}

TEST(PythonExecutor, NativeCallablesReceiveArgumentsAndRaiseTheirErrors) {
    test::ensureEngine();
    PythonExecutor::withGIL([] {
        QList<QString> seen;
        const PythonObject echo = py::nativeCallable([&](const QList<PythonObject>& arguments) {
            for (const PythonObject& argument : arguments) {
                seen.append(py::str(argument));
            }
            return py::none();
        });
        py::call(echo, {{"", py::toPython(QStringLiteral("a"))}, {"", py::fromInteger(2)}});
        EXPECT_EQ(seen, (QList<QString>{QStringLiteral("a"), QStringLiteral("2")}));

        const PythonObject failing = py::nativeCallable([](const QList<PythonObject>&) -> PythonObject {
            throw std::runtime_error("refused by native code");
        });
        try {
            py::call(failing);
            FAIL() << "the native error did not reach Python";
        } catch (const PythonError& error) {
            EXPECT_EQ(error.text(), QStringLiteral("refused by native code"));
            EXPECT_TRUE(PyObject_IsInstance(error.exceptionValue().get(), PyExc_Exception));
        }
        EXPECT_EQ(PyErr_Occurred(), nullptr);
    });
}
