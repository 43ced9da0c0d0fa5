// Feeds arbitrary bytes to the backup reader. Nothing may crash, and a file
// it accepts must survive being written back as a backup unchanged in every
// byte the pedal gets.
//
//   fuzz_backup_file -max_len=10000 -max_total_time=60 corpus/fuzz_backup_file

#include "fuzz/FuzzCheck.h"
#include "presets/BackupFile.h"
#include "presets/BackupImage.h"

#include <cstring>

using calyra::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const calyra::Expected<calyra::BackupBody> result = calyra::BackupFile::parse(data, size);
    if (!result.succeeded())
        return 0;
    require(size >= calyra::BackupLayout::fileSize);

    const calyra::BackupImage image = calyra::BackupImage::fromBody(result.value());
    const calyra::Expected<calyra::BackupBody> again
        = calyra::BackupFile::parse(image.bytes().data(), image.bytes().size());
    require(again.succeeded());
    using Layout = calyra::BackupLayout;
    for (int preset = 0; preset < Layout::presetCount; ++preset) {
        require(std::memcmp(again->data() + Layout::slotOffset(preset), result->data() + Layout::slotOffset(preset),
                    2 * Layout::halfSize)
            == 0);
        require(std::memcmp(again->data() + Layout::titleSlotOffset(preset),
                    result->data() + Layout::titleSlotOffset(preset), Layout::titleSize)
            == 0);
    }
    return 0;
}
