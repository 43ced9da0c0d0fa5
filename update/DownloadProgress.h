#pragma once

#include <cstdint>
#include <string>

namespace calyra {

// How far the firmware download has come, and the lines it leaves on the
// diagnostic channel as it goes and when it ends.
class DownloadProgress {
public:
    // Bytes received over the length the server announced; 0 while the
    // length is unknown, never more than 1.
    static double fraction(std::int64_t bytesDownloaded, std::int64_t totalLength);

    // "Downloaded: 42.000000 %.\n"
    static std::string downloadedLine(double fraction);
    // "Download finish status: 1.\n", with the task's finished flag.
    static std::string finishStatusLine(bool taskFinished);
};

} // namespace calyra
