#pragma once

#include <cstddef>

namespace calyra {

// How a transfer of whole pages splits into page groups of 15 pages, the
// 60-byte packets of the pages left over and the bytes of the final packet.
struct PageSplit {
    static constexpr int pagesPerGroup = 15;
    static constexpr int packetPayload = 60;

    static constexpr PageSplit of(int pages, int pageSizeBytes)
    {
        const int remPages = pages % pagesPerGroup;
        return { pages / pagesPerGroup, remPages, remPages * pageSizeBytes / packetPayload,
            remPages * pageSizeBytes % packetPayload };
    }

    // The most pages a write can take when page-group numbers go up to
    // `highestGroup`: the packets after the last full group carry the next
    // group's number.
    static constexpr int mostPages(int highestGroup) { return (highestGroup + 1) * pagesPerGroup - 1; }

    int groups;
    int remPages;
    int remPackets;
    int remBytes;
};

} // namespace calyra
