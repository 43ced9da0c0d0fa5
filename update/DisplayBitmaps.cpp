/*
 * Draws a fixed set of display bitmaps and packs them into one contiguous image. The table of
 * sizes and running offsets is worked out at compile time; buildImage walks it, has each bitmap
 * painted on a canvas of its own and packs the canvas's bytes at the bitmap's offset. An entry's
 * place number links its table row to its case in draw, so the two must change together. The
 * assertions in table() stop the build when the sizes no longer add up to the fixed totals.
 */
#include "update/DisplayBitmaps.h"

#include "update/DisplayCanvas.h"

#include <string>

namespace calyra {

namespace {

// Places below this one have pictures of their own; from here on one layout serves them all.
constexpr int firstPresetScreen = 10;

constexpr bool everyBitmapHasPixels(const std::array<DisplayBitmaps::Entry, DisplayBitmaps::count>& entries)
{
    for (const DisplayBitmaps::Entry& entry : entries)
        if (entry.widthPixels() <= 0 || entry.heightPixels() <= 0)
            return false;
    return true;
}

constexpr std::size_t sourceTotalBytes(const std::array<DisplayBitmaps::Entry, DisplayBitmaps::count>& entries)
{
    std::size_t total = 0;
    for (const DisplayBitmaps::Entry& entry : entries)
        total += entry.sourceSizeBytes();
    return total;
}

std::string twoDigits(int number)
{
    // Holds for 0 to 99: 7 gives "07". From 100 the first character would no longer be a digit.
    return std::string(1, char('0' + number / 10)) + char('0' + number % 10);
}

void drawLed(DisplayCanvas& canvas)
{
    // The discs go from large to small, since each later one paints over the middle of the one
    // before.
    canvas.disc(5, 4, 4, 6);
    canvas.disc(5, 4, 2, 12);
    canvas.plot(5, 4, DisplayCanvas::maxLevel);
}

void drawBadge(DisplayCanvas& canvas, const std::string& label)
{
    canvas.verticalGradient(0, 0, canvas.width(), canvas.height(), 3, 1);
    canvas.frame(0, 0, canvas.width(), canvas.height(), 10);
    const int x = (canvas.width() - DisplayCanvas::textWidth(label)) / 2;
    const int y = (canvas.height() - DisplayCanvas::glyphHeight) / 2;
    canvas.text(x, y, label, DisplayCanvas::maxLevel);
}

void drawDigitSheet(DisplayCanvas& canvas)
{
    constexpr int cellWidth = 12;
    constexpr int cellHeight = 16;
    // Five digits to a row: digit 7 falls in column 2 of row 1 and is drawn at x = 25, y = 17. Two
    // rows of these cells fill the 60 by 32 sheet exactly.
    for (int digit = 0; digit <= 9; ++digit)
        canvas.text((digit % 5) * cellWidth + 1, (digit / 5) * cellHeight + 1, std::string(1, char('0' + digit)),
            DisplayCanvas::maxLevel, 2);
}

void drawStatusBar(DisplayCanvas& canvas)
{
    canvas.horizontalGradient(0, 0, canvas.width(), canvas.height(), 1, 5);
    canvas.fillRect(0, canvas.height() - 2, canvas.width(), 2, 9);
    canvas.text(4, 4, "EQ", DisplayCanvas::maxLevel, 2);
    canvas.text(36, 11, "BOOST", 12);
    canvas.text(80, 11, "LIMIT", 12);
}

void drawArrow(DisplayCanvas& canvas)
{
    for (int column = 0; column < canvas.width(); ++column) {
        // The arrow points right. At 6 by 7 pixels the reach runs 3, 3, 2, 2, 1, 1, giving columns
        // 7, 7, 5, 5, 3 and 3 pixels high about the middle row.
        const int reach = canvas.height() / 2 - column * canvas.height() / (2 * canvas.width());
        canvas.fillRect(column, canvas.height() / 2 - reach, 1, 2 * reach + 1, 13);
    }
}

void drawLevelMeter(DisplayCanvas& canvas)
{
    constexpr int bars = 12;
    constexpr int barPitch = 6;
    for (int bar = 0; bar < bars; ++bar) {
        // Multiplying before dividing keeps the steps even in whole numbers: at a height of 24 the
        // bars grow from 2 to 22 pixels while their level rises from 4 to 15.
        const int barHeight = 2 + bar * (canvas.height() - 2) / bars;
        canvas.fillRect(bar * barPitch + 1, canvas.height() - barHeight, barPitch - 2, barHeight, 4 + bar);
    }
}

void drawScreenFrame(DisplayCanvas& canvas)
{
    canvas.verticalGradient(0, 0, canvas.width(), canvas.height(), 0, 3);
    canvas.frame(0, 0, canvas.width(), canvas.height(), 8);
}

void drawStartScreen(DisplayCanvas& canvas)
{
    // The frame's gradient covers the whole canvas, so it has to come before the text.
    drawScreenFrame(canvas);
    const std::string name = "VELMORA";
    canvas.text((canvas.width() - DisplayCanvas::textWidth(name, 2)) / 2, 18, name, DisplayCanvas::maxLevel, 2);
    canvas.horizontalGradient(16, 40, canvas.width() - 32, 3, 2, DisplayCanvas::maxLevel);
    const std::string subtitle = "STEREO EQ";
    canvas.text((canvas.width() - DisplayCanvas::textWidth(subtitle)) / 2, 48, subtitle, 10);
}

void drawUpdateScreen(DisplayCanvas& canvas)
{
    drawScreenFrame(canvas);
    const std::string title = "UPDATING";
    canvas.text((canvas.width() - DisplayCanvas::textWidth(title, 2)) / 2, 14, title, DisplayCanvas::maxLevel, 2);
    canvas.frame(12, 38, canvas.width() - 24, 10, 12);
    // The bar sits 2 pixels inside its frame on every side: 100 by 6 within 104 by 10 on a screen
    // 128 wide.
    canvas.horizontalGradient(14, 40, canvas.width() - 28, 6, 4, 14);
}

// A response curve with one bell whose place and height follow the preset
// number, so that every preset screen differs.
void drawPresetCurve(DisplayCanvas& canvas, int presetNumber)
{
    constexpr int left = 50;
    constexpr int right = 122;
    constexpr int baseline = 40;
    constexpr int halfWidth = 14;
    // The centre lies between 58 and 113. Preset 10 gives 70 % 56 = 14 and so 72. Centres recur
    // every 8 presets and heights every 22, so a curve first repeats after 88.
    const int centre = left + 8 + (presetNumber * 7) % (right - left - 16);
    // Even presets get a peak, odd ones a dip, 6 to 16 pixels from the baseline.
    const int height = (presetNumber % 2 == 0 ? 1 : -1) * (6 + presetNumber % 11);
    canvas.fillRect(left, baseline, right - left, 1, 4);
    for (int x = left; x < right; ++x) {
        const int distance = x - centre;
        // A parabola that falls to zero at halfWidth: with a height of 16, a distance of 7 gives
        // 16 * (196 - 49) / 196 = 12.
        const int lift = distance * distance < halfWidth * halfWidth
            ? height * (halfWidth * halfWidth - distance * distance) / (halfWidth * halfWidth)
            : 0;
        // Rows count downwards, so a positive lift is subtracted. Where the lift is 0 the line
        // covers rows 39 and 40 and hides the baseline.
        canvas.fillRect(x, baseline - lift - 1, 1, 2, 14);
    }
}

void drawPresetScreen(DisplayCanvas& canvas, int presetNumber)
{
    drawScreenFrame(canvas);
    canvas.text(4, 4, "PRESET", 11);
    canvas.text(4, 18, twoDigits(presetNumber), DisplayCanvas::maxLevel, 3);
    canvas.horizontalGradient(4, 50, 40, 8, 2, 6 + presetNumber % 10);
    drawPresetCurve(canvas, presetNumber);
}

} // namespace

constexpr std::array<DisplayBitmaps::Entry, DisplayBitmaps::count> DisplayBitmaps::makeTable()
{
    // The rows stand in order of place, because the loop below uses the place as the index for the
    // preset screens.
    std::array<Entry, count> entries { {
        { 0, "footswitch LED", 10, 9 },
        { 1, "boost badge", 36, 14 },
        { 2, "preset digit sheet", 60, 32 },
        { 3, "status bar", 128, 32 },
        { 4, "EQ mode badge", 64, 32 },
        { 5, "page arrow", 6, 7 },
        { 6, "title strip", 66, 14 },
        { 7, "level meter", 72, 24 },
        { 8, "start screen", 128, 64 },
        { 9, "update screen", 128, 64 },
    } };
    for (int place = firstPresetScreen; place < count; ++place)
        entries[static_cast<std::size_t>(place)] = { place, "preset screen", 128, 64 };
    // Each bitmap starts where the one before it ends, so a changed size moves every later offset.
    std::size_t offset = 0;
    for (Entry& entry : entries) {
        entry.offsetBytes = offset;
        offset += entry.imageSizeBytes();
    }
    return entries;
}

const std::array<DisplayBitmaps::Entry, DisplayBitmaps::count>& DisplayBitmaps::table()
{
    static constexpr std::array<Entry, count> entries = makeTable();
    static_assert(everyBitmapHasPixels(entries));
    static_assert(sourceTotalBytes(entries) == sourceSizeBytes);
    // The last bitmap must end exactly at the image's end, or buildImage would write past the
    // buffer or leave a tail of zeros.
    static_assert(entries.back().imageOffsetBytes() + entries.back().imageSizeBytes() == imageSizeBytes);
    return entries;
}

std::vector<std::uint8_t> DisplayBitmaps::sourceBytes(const Entry& bitmap)
{
    DisplayCanvas canvas(bitmap);
    draw(bitmap, canvas);
    return canvas.sourceBytes();
}

std::vector<std::uint8_t> DisplayBitmaps::buildImage()
{
    std::vector<std::uint8_t> image(imageSizeBytes);
    for (const Entry& bitmap : table()) {
        const std::vector<std::uint8_t> source = sourceBytes(bitmap);
        // pack checks no room at the destination; it relies on the table's offsets and sizes.
        pack(source.data(), source.size(), image.data() + bitmap.imageOffsetBytes());
    }
    return image;
}

void DisplayBitmaps::pack(const std::uint8_t* source, std::size_t sourceSize, std::uint8_t* image)
{
    // Four source bytes become one image byte: the top four bits of byte 0 go into the upper half,
    // those of byte 2 into the lower, and bytes 1 and 3 are not read. F0 and 80 give F8. An
    // incomplete group at the end is left out.
    for (std::size_t group = 0; group + 4 <= sourceSize; group += 4)
        image[group / 4] = static_cast<std::uint8_t>((source[group + 2] >> 4) | (source[group] & 0xF0));
}

void DisplayBitmaps::draw(const Entry& bitmap, DisplayCanvas& canvas)
{
    switch (bitmap.place) {
    case 0:
        drawLed(canvas);
        break;
    case 1:
        drawBadge(canvas, "BOOST");
        break;
    case 2:
        drawDigitSheet(canvas);
        break;
    case 3:
        drawStatusBar(canvas);
        break;
    case 4:
        drawBadge(canvas, "PEQ");
        break;
    case 5:
        drawArrow(canvas);
        break;
    case 6:
        canvas.horizontalGradient(0, 0, canvas.width(), canvas.height(), 0, DisplayCanvas::maxLevel);
        break;
    case 7:
        drawLevelMeter(canvas);
        break;
    case 8:
        drawStartScreen(canvas);
        break;
    case 9:
        drawUpdateScreen(canvas);
        break;
    default:
        // Preset numbers start at 1, so place 10 shows preset 1.
        drawPresetScreen(canvas, bitmap.place - firstPresetScreen + 1);
        break;
    }
}

} // namespace calyra
