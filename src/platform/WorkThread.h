#pragma once
// Work moved off the window's thread starts here. The system may refuse a thread (when memory or threads run out);
// Qt then only warns and the thread never runs, so a caller that waited for it would wait for good. Each caller does
// the work on its own thread instead.
#include <QThread>

#include <functional>
#include <memory>

// The work running on a thread of its own; null when no thread could be started (the work has not run then).
std::unique_ptr<QThread> StartWorkThread(std::function<void()> work);
