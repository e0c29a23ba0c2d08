#pragma once
// Code built for AVX (parts of Qt's drawing, some library routines) can leave the upper halves of the vector
// registers in use. On many x86-64 processors every later SSE instruction then pays for that state, and the
// maths library is all SSE: sin, log and pow become 10 to 30 times slower until the state is cleared. The numeric
// kernels clear it at their entry. A build that itself targets AVX gets the clearing from the compiler.
#if (defined(__x86_64__) || defined(__i386__)) && !defined(__AVX__)
#define QUARVELO_CLEAR_VECTOR_STATE 1
#endif

namespace detail {
// True when the processor and the system run AVX, so that the clearing instruction exists.
extern const bool CpuHasAvx;
} // namespace detail

inline void ClearUpperVectorState() {
#ifdef QUARVELO_CLEAR_VECTOR_STATE
    if (detail::CpuHasAvx) __asm__ volatile("vzeroupper");
#endif
}
