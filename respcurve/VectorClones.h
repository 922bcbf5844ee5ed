#pragma once

// Hot loops are compiled twice on x86-64 Linux, plain and for AVX2, and the
// loader picks the one the processor runs. Both do the same IEEE operations
// in the same order (no contraction), so their results are identical.
// Not under the thread sanitizer: the loader runs the clones' resolver while
// it relocates the library, before the sanitizer's runtime is set up, and the
// instrumented resolver crashes the process.
#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__) && !defined(__clang__) && \
    !defined(__SANITIZE_THREAD__)
#define RESPCURVE_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define RESPCURVE_VECTOR_CLONES
#endif
