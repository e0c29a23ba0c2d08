#pragma once
// Threads refused where the system refuses them. While RefuseWorkThreadsForTest is set, a thread made with
// QThread::create (as the program makes its work threads) fails in pthread_create as it fails when the system has no
// thread left to give (EAGAIN): QThread::start itself fails, and the program's own check of the start is what runs.
// Qt's own threads (the pool that painting waits for) start as ever. The header defines pthread_create for the whole
// test program, so one source file of it includes the header.
#include <QThread>

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <memory>
#include <pthread.h>
#include <typeinfo>

namespace RefusedThreads {

using Entry = void* (*)(void*);
inline std::atomic<QThread*> Probe{nullptr};
inline std::atomic<Entry> ProbeEntry{nullptr};

// Where a thread made by QThread::create starts (its argument the QThread), and its type: learned once from such a
// thread, before any is refused.
struct Made {
    Entry Start;
    const std::type_info* Type;
};
inline const Made& MadeThread() {
    static const Made made = [] {
        const std::unique_ptr<QThread> probe(QThread::create([] {}));
        Probe = probe.get();
        probe->start();
        probe->wait();
        Probe = nullptr;
        return Made{ProbeEntry.load(), &typeid(*probe)};
    }();
    return made;
}

struct Switch {
    Switch& operator=(bool refuse) {
        if (refuse) MadeThread();
        Refusing = refuse;
        return *this;
    }
    std::atomic<bool> Refusing{false};
};

} // namespace RefusedThreads

inline RefusedThreads::Switch RefuseWorkThreadsForTest;

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*),
                              void* arg) noexcept {
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    // The definition the program would have called without this one (the C library's, or a sanitizer's over it).
    static const auto next = reinterpret_cast<Create>(::dlsym(RTLD_NEXT, "pthread_create"));
    if (arg && arg == RefusedThreads::Probe.load()) RefusedThreads::ProbeEntry = start;
    if (RefuseWorkThreadsForTest.Refusing.load()) {
        const RefusedThreads::Made& made = RefusedThreads::MadeThread();
        if (start == made.Start && typeid(*static_cast<QThread*>(arg)) == *made.Type) return EAGAIN;
    }
    return next(thread, attr, start, arg);
}
