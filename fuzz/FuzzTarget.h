#pragma once
// One fuzz target per reader of outside input. QUARVELO_FUZZ_TARGET(name) { ... } defines the body that gets
// one input. Built with libFuzzer (QUARVELO_LIBFUZZER) it becomes LLVMFuzzerTestOneInput of its own program;
// in the normal build every target registers itself with the replay program that ctest runs over the seed
// corpora and every input that once failed.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

using FuzzFunction = int (*)(const uint8_t* data, size_t size);
bool RegisterFuzzTarget(const char* name, FuzzFunction fn);

#ifdef QUARVELO_LIBFUZZER
#define QUARVELO_FUZZ_REGISTER(name)                                                                              \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return name##_run(data, size); }
#else
#define QUARVELO_FUZZ_REGISTER(name) [[maybe_unused]] static const bool name##_registered = RegisterFuzzTarget(#name, &name##_run);
#endif

#define QUARVELO_FUZZ_TARGET(name)                                                                                \
    static int name##_run(const uint8_t* data, size_t size);                                                     \
    QUARVELO_FUZZ_REGISTER(name)                                                                                  \
    static int name##_run(const uint8_t* data, size_t size)

namespace Fuzz {
inline QByteArray Bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}
// A file in the process's own temporary folder holding these bytes; its path.
QString WriteTempFile(const QString& name, const QByteArray& bytes);
// A path in that folder, for files a reader writes.
QString TempPath(const QString& name);
// A QGuiApplication on the offscreen platform, made once: fonts and text documents need one.
void EnsureGuiApp();
} // namespace Fuzz
