#pragma once

#include <cstdio>
#include <cstdlib>

// A broken promise is a finding: the fuzzer keeps the input that made it.
inline void require(bool kept, const char *promise)
{
    if (!kept) {
        std::fprintf(stderr, "broken: %s\n", promise);
        std::abort();
    }
}
