/*
 * Starts all three responses flat, since 1.0 leaves products unchanged.
 */
#include "eq/PublishedResponses.h"

namespace calyra {

PublishedResponses::PublishedResponses() noexcept
{
    fillEach(peq, 1.0);
    fillEach(simple, 1.0);
    fillEach(vintage, 1.0);
}

} // namespace calyra
