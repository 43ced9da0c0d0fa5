/*
 * Turns byte counts into a fraction from 0 to 1 and formats the progress and finish lines.
 */
#include "update/DownloadProgress.h"

#include <cstdio>

namespace calyra {

double DownloadProgress::fraction(std::int64_t bytesDownloaded, std::int64_t totalLength)
{
    if (totalLength <= 0 || bytesDownloaded <= 0)
        return 0.0;
    // More bytes than announced still count as complete.
    if (bytesDownloaded >= totalLength)
        return 1.0;
    return static_cast<double>(bytesDownloaded) / static_cast<double>(totalLength);
}

std::string DownloadProgress::downloadedLine(double fraction)
{
    char line[64];
    // Takes the fraction, not a percentage: 0.42 prints as 42.000000.
    std::snprintf(line, sizeof line, "Downloaded: %f %%.\n", fraction * 100.0);
    return line;
}

std::string DownloadProgress::finishStatusLine(bool taskFinished)
{
    char line[48];
    std::snprintf(line, sizeof line, "Download finish status: %d.\n", taskFinished ? 1 : 0);
    return line;
}

} // namespace calyra
