#pragma once

#include <cstdlib>

namespace calyra::fuzz {

// A broken promise of the code under the fuzzer ends the run at once, so the
// fuzzer keeps the input that broke it.
inline void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace calyra::fuzz
