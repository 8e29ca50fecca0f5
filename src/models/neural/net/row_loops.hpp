#pragma once
// The passes' row loops are built twice on x86-64, for AVX2 and for any processor, and the one the
// processor can run is chosen when the program starts. Each element of such a loop is computed on
// its own (no sum changes its order, no fused multiply-add), so both give the same bits.
#if defined(__x86_64__) && defined(__GNUC__)
#define QV_ROW_LOOP [[gnu::target_clones("avx2", "default")]]
#else
#define QV_ROW_LOOP
#endif
