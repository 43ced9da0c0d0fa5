/*
 * Gives the address, erase unit and length of each part of the library update, and fills images up
 * to the page grid.
 */
#include "update/LibraryPlan.h"

#include "update/DisplayBitmaps.h"
#include "update/FactoryImage.h"
#include "update/LibraryFiles.h"

#include <utility>

namespace calyra {

LibraryPlan::Area LibraryPlan::bitmaps()
{
    return { PedalGeometry::efmBitmapAddress, largeEraseUnitBytes, DisplayBitmaps::imageSizeBytes };
}

LibraryPlan::Area LibraryPlan::prototypes()
{
    return { PedalGeometry::efmPrototypeAddress, smallEraseUnitBytes, LibraryFiles::protosetSizeBytes };
}

LibraryPlan::Area LibraryPlan::factoryData()
{
    return { PedalGeometry::efmFactoryAddress, smallEraseUnitBytes, FactoryImage::lengthBytes };
}

// A whole number of pages is left as it is, and empty stays empty. 9315 bytes become 37 pages of
// 256, or 9472 bytes, the last 157 of them 0xFF.
std::vector<std::uint8_t> LibraryPlan::padToPages(std::vector<std::uint8_t> bytes)
{
    const std::size_t pages = bytes.size() / pageBytes + (bytes.size() % pageBytes != 0 ? 1 : 0);
    bytes.resize(pages * pageBytes, 0xFF);
    return bytes;
}

} // namespace calyra
