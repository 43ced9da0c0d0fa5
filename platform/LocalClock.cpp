/*
 * Fills a tm of its own through each system's reentrant call; their argument orders differ.
 */
#include "platform/LocalClock.h"

namespace calyra::platform {

std::tm localTimeOf(std::time_t moment)
{
    std::tm local {};
#if defined(_WIN32)
    localtime_s(&local, &moment);
#else
    localtime_r(&moment, &local);
#endif
    return local;
}

} // namespace calyra::platform
