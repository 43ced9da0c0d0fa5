#pragma once

#include "eq/Channel.h"
#include "eq/Response.h"

#include <array>

namespace calyra {

// The three arrays pairs that the main component publishes between the
// plotters: one 600-double array per channel for the parametric,
// simple and vintage EQ alone. They start flat (1.0).
struct PublishedResponses {
    PublishedResponses() noexcept;
    std::array<Magnitudes, Channel::count> peq;
    std::array<Magnitudes, Channel::count> simple;
    std::array<Magnitudes, Channel::count> vintage;
};

} // namespace calyra
