#include "platform/WorkThread.h"

#include <exception>

std::unique_ptr<QThread> StartWorkThread(std::function<void()> work) {
    std::unique_ptr<QThread> thread;
    try {
        thread.reset(QThread::create(std::move(work)));
        thread->start();
    } catch (const std::exception&) {
        // No room left even for the thread's object: nothing runs.
        return nullptr;
    }
    // A thread the system refused is neither running nor finished; one that started is one or the other.
    if (!thread->isRunning() && !thread->isFinished()) return nullptr;
    return thread;
}
