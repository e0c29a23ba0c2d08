#include "platform/VectorState.h"

namespace {

bool ProbeAvx() {
#ifdef QUARVELO_CLEAR_VECTOR_STATE
    __builtin_cpu_init(); // may run before the library's own initialisation
    return __builtin_cpu_supports("avx");
#else
    return false;
#endif
}

} // namespace

const bool detail::CpuHasAvx = ProbeAvx();
