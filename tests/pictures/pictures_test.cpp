// The icon and the two circuit pictures that wloma carries as resources:
// file formats, sizes, palette and the pixels that their drawings are made of.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> readfile(const std::string& name)
{
    std::ifstream in(std::string(LOMA_RESOURCES) + "/" + name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

unsigned u16(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b.at(at) | unsigned(b.at(at + 1)) << 8;
}
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return u16(b, at) | std::uint32_t(u16(b, at + 2)) << 16;
}

// The standard 16-colour palette, red, green, blue.
const unsigned standard[16][3] = {
    {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00},
    {0x00, 0x00, 0x80}, {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0},
    {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
};
constexpr int black = 0, yellow = 11, cyan = 14, white = 15;

// A 4-bit DIB (header, palette, bottom-up rows) starting at `at` in `b`.
struct dib {
    const std::vector<std::uint8_t>& b;
    std::size_t at;
    int width() const
    {
        return int(u32(b, at + 4));
    }
    int rows() const
    {
        return int(u32(b, at + 8));
    }  // icons: colour and mask rows together
    int height() const
    {
        return width() == 32 && rows() == 64 ? 32 : rows();
    }
    std::size_t bits() const
    {
        return at + 40 + 64;
    }
    int stride() const
    {
        return ((width() * 4 + 31) / 32) * 4;
    }
    int pixel(int x, int y) const
    {
        const std::uint8_t v = b.at(bits() + std::size_t(height() - 1 - y) * stride() + std::size_t(x / 2));
        return x % 2 == 0 ? v >> 4 : v & 0x0F;
    }
};

void expectheader(const dib& d, int width, int rows, std::uint32_t image_bytes)
{
    EXPECT_EQ(u32(d.b, d.at), 40u) << "header size";
    EXPECT_EQ(d.width(), width) << "width";
    EXPECT_EQ(d.rows(), rows) << "height in the header";
    EXPECT_EQ(u16(d.b, d.at + 12), 1u) << "planes";
    EXPECT_EQ(u16(d.b, d.at + 14), 4u) << "bits a pixel";
    EXPECT_EQ(u32(d.b, d.at + 16), 0u) << "compression";
    const std::uint32_t size = u32(d.b, d.at + 20);
    EXPECT_TRUE(size == 0 || size == image_bytes) << "image size " << size << ", expected 0 or " << image_bytes;
    const std::uint32_t used = u32(d.b, d.at + 32);
    EXPECT_TRUE(used == 0 || used == 16) << "colours used " << used;
    for (int i = 0; i < 16; i++) {
        const std::size_t q = d.at + 40 + 4 * std::size_t(i);
        EXPECT_EQ(d.b.at(q + 2), standard[i][0]) << "red of palette entry " << i;
        EXPECT_EQ(d.b.at(q + 1), standard[i][1]) << "green of palette entry " << i;
        EXPECT_EQ(d.b.at(q + 0), standard[i][2]) << "blue of palette entry " << i;
    }
}

// ---------------------------------------------------------------------------
// Icon 102
// ---------------------------------------------------------------------------

class Icon : public ::testing::Test {
protected:
    std::vector<std::uint8_t> file = readfile("wloma.ico");
};

TEST_F(Icon, IsOneImageOf32By32In16ColoursAnd744Bytes)
{
    ASSERT_EQ(file.size(), 6u + 16u + 744u) << "file size: directory, one entry, the image";
    EXPECT_EQ(u16(file, 0), 0u) << "reserved";
    EXPECT_EQ(u16(file, 2), 1u) << "resource type (1 = icon)";
    EXPECT_EQ(u16(file, 4), 1u) << "number of images";
    EXPECT_EQ(file[6], 32) << "entry width";
    EXPECT_EQ(file[7], 32) << "entry height";
    EXPECT_EQ(file[8], 16) << "entry colour count";
    EXPECT_EQ(u16(file, 10), 1u) << "entry planes";
    EXPECT_EQ(u16(file, 12), 4u) << "entry bits a pixel";
    EXPECT_EQ(u32(file, 14), 744u) << "entry image bytes";
    ASSERT_EQ(u32(file, 18), 22u) << "entry image offset";
    expectheader(dib{file, 22}, 32, 64, 512 + 128);
}

TEST_F(Icon, MaskIsAllZero)
{
    ASSERT_EQ(file.size(), 766u);
    const std::size_t mask = 22 + 40 + 64 + 512;
    for (std::size_t i = 0; i < 128; i++)
        EXPECT_EQ(file[mask + i], 0) << "mask byte " << i;
}

// Every pixel that is not cyan: colour, column range, row range.
struct stroke {
    const char* name;
    int colour;
    int x0, x1, y0, y1;
};
const stroke iconstrokes[] = {
    {"element", black, 16, 16, 1, 21},
    {"foot", yellow, 15, 17, 22, 25},
    {"short radial, row 20", black, 8, 9, 20, 20},
    {"short radial, row 21", black, 10, 11, 21, 21},
    {"short radial, row 22", black, 12, 13, 22, 22},
    {"short radial, row 23", black, 14, 14, 23, 23},
    {"right radial, row 24", black, 18, 21, 24, 24},
    {"right radial, row 25", black, 22, 27, 25, 25},
    {"right radial, row 26", black, 28, 30, 26, 26},
    {"long radial, row 25", black, 13, 14, 25, 25},
    {"long radial, row 26", black, 11, 12, 26, 26},
    {"long radial, row 27", black, 9, 10, 27, 27},
    {"long radial, row 28", black, 7, 8, 28, 28},
    {"long radial, row 29", black, 5, 6, 29, 29},
    {"long radial, row 30", black, 3, 4, 30, 30},
};

TEST_F(Icon, PixelsAreTheAntennaWithThreeRadialsOnCyan)
{
    ASSERT_EQ(file.size(), 766u);
    const dib d{file, 22};
    int expected[32][32];
    const char* owner[32][32] = {};
    for (auto& row : expected)
        for (int& p : row)
            p = cyan;
    for (const stroke& s : iconstrokes)
        for (int y = s.y0; y <= s.y1; y++)
            for (int x = s.x0; x <= s.x1; x++) {
                expected[y][x] = s.colour;
                owner[y][x] = s.name;
            }
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++)
            EXPECT_EQ(d.pixel(x, y), expected[y][x]) << "pixel at column " << x << ", row " << y << " ("
                                                     << (owner[y][x] ? owner[y][x] : "background") << ")";
}

// ---------------------------------------------------------------------------
// Bitmaps 106 and 107
// ---------------------------------------------------------------------------

struct bitmapfile {
    const char* name;
    const char* file;
};
const bitmapfile bitmaps[] = {{"form 0", "network0.bmp"}, {"form 1", "network1.bmp"}};

TEST(CircuitBitmap, Is59By79In16ColoursAnd2632Bytes)
{
    for (const bitmapfile& f : bitmaps) {
        SCOPED_TRACE(f.name);
        const std::vector<std::uint8_t> file = readfile(f.file);
        ASSERT_EQ(file.size(), 14u + 2632u) << "file header and the bitmap";
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        EXPECT_EQ(u32(file, 2), 2646u) << "file size in the header";
        EXPECT_EQ(u32(file, 10), 14u + 40u + 64u) << "offset of the rows";
        expectheader(dib{file, 14}, 59, 79, 79 * 32);
    }
}

TEST(CircuitBitmap, UsesOnlyBlackAndWhiteOnAWhiteBackground)
{
    for (const bitmapfile& f : bitmaps) {
        SCOPED_TRACE(f.name);
        const std::vector<std::uint8_t> file = readfile(f.file);
        ASSERT_EQ(file.size(), 2646u);
        const dib d{file, 14};
        int inked = 0;
        for (int y = 0; y < 79; y++)
            for (int x = 0; x < 59; x++) {
                const int p = d.pixel(x, y);
                EXPECT_TRUE(p == black || p == white) << "colour " << p << " at column " << x << ", row " << y;
                inked += p == black;
            }
        EXPECT_EQ(d.pixel(0, 0), white) << "corner";
        EXPECT_GT(inked, 200) << "black pixels: a drawing, not a blank";
        EXPECT_LT(inked, 59 * 79 / 4) << "black pixels: a line drawing, not a filled picture";
    }
}

// What a part of a drawing must look like.
enum class shape {
    ink,    // every pixel of the rectangle is black
    paper,  // every pixel of the rectangle is white
    box,    // the black pixels inside the search area span exactly the rectangle
};
struct feature {
    const char* name;
    shape kind;
    int x0, x1, y0, y1;                      // the rectangle, inclusive
    int sx0 = 0, sx1 = 0, sy0 = 0, sy1 = 0;  // search area of a box
};

void expectfeatures(const char* file, const std::vector<feature>& features)
{
    const std::vector<std::uint8_t> bytes = readfile(file);
    ASSERT_EQ(bytes.size(), 2646u);
    const dib d{bytes, 14};
    for (const feature& f : features) {
        SCOPED_TRACE(f.name);
        if (f.kind == shape::box) {
            int x0 = 99, x1 = -1, y0 = 99, y1 = -1;
            for (int y = f.sy0; y <= f.sy1; y++)
                for (int x = f.sx0; x <= f.sx1; x++)
                    if (d.pixel(x, y) == black) {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y);
                    }
            EXPECT_EQ(x0, f.x0) << "leftmost black column";
            EXPECT_EQ(x1, f.x1) << "rightmost black column";
            EXPECT_EQ(y0, f.y0) << "topmost black row";
            EXPECT_EQ(y1, f.y1) << "lowest black row";
            continue;
        }
        const int want = f.kind == shape::ink ? black : white;
        for (int y = f.y0; y <= f.y1; y++)
            for (int x = f.x0; x <= f.x1; x++)
                EXPECT_EQ(d.pixel(x, y), want) << "column " << x << ", row " << y;
    }
}

TEST(CircuitBitmap, Form0ShowsSeriesCapacitorAndInductorToGround)
{
    expectfeatures("network0.bmp", {
                                       {"terminal circle", shape::box, 5, 9, 28, 32, 0, 9, 20, 40},
                                       {"terminal circle is open", shape::paper, 7, 7, 30, 30},
                                       {"wire from the terminal to the capacitor", shape::ink, 10, 21, 30, 30},
                                       {"left plate", shape::ink, 22, 22, 23, 37},
                                       {"right plate", shape::ink, 26, 26, 23, 37},
                                       {"gap between the plates", shape::paper, 23, 25, 23, 37},
                                       {"plates are 15 pixels high", shape::box, 22, 26, 23, 37, 22, 26, 21, 39},
                                       {"wire from the capacitor to the junction", shape::ink, 27, 37, 30, 30},
                                       {"junction dot", shape::ink, 38, 40, 29, 31},
                                       {"letter C above the capacitor", shape::box, 21, 27, 11, 20, 15, 32, 5, 21},
                                       {"antenna top edge", shape::ink, 33, 45, 3, 3},
                                       {"antenna", shape::box, 33, 45, 3, 9, 28, 50, 0, 9},
                                       {"antenna narrows to column 39 at row 9", shape::paper, 38, 38, 9, 9},
                                       {"antenna narrows to column 39 at row 9, right", shape::paper, 40, 40, 9, 9},
                                       {"antenna centre line and wire to the junction", shape::ink, 39, 39, 3, 28},
                                       {"wire from the junction to the inductor", shape::ink, 39, 39, 32, 38},
                                       {"inductor loops to column 48", shape::box, 40, 48, 39, 60, 40, 58, 32, 71},
                                       {"letter L left of the inductor", shape::box, 29, 35, 47, 56, 27, 36, 40, 62},
                                       {"wire from the inductor to ground", shape::ink, 39, 39, 61, 71},
                                       {"ground bar", shape::ink, 33, 45, 72, 72},
                                       {"ground hatching", shape::box, 32, 45, 73, 77, 0, 58, 73, 78},
                                       {"hatching is slanted, not solid", shape::paper, 39, 39, 77, 77},
                                   });
}

TEST(CircuitBitmap, Form1ShowsShuntCapacitorAndSeriesInductor)
{
    expectfeatures("network1.bmp", {
                                       {"terminal circle", shape::box, 5, 9, 35, 39, 0, 9, 25, 45},
                                       {"terminal circle is open", shape::paper, 7, 7, 37, 37},
                                       {"wire from the terminal to the junction", shape::ink, 10, 17, 37, 37},
                                       {"junction dot", shape::ink, 18, 20, 36, 38},
                                       {"wire from the junction to the inductor", shape::ink, 21, 23, 37, 37},
                                       {"inductor arches", shape::box, 24, 39, 31, 36, 22, 41, 28, 36},
                                       {"letter L above the inductor", shape::box, 29, 35, 17, 26, 22, 41, 12, 28},
                                       {"wire from the inductor to the antenna", shape::ink, 40, 48, 37, 37},
                                       {"wire up to the antenna", shape::ink, 48, 48, 10, 36},
                                       {"antenna top edge", shape::ink, 42, 54, 10, 10},
                                       {"antenna", shape::box, 42, 54, 10, 16, 38, 58, 0, 16},
                                       {"antenna narrows to column 48 at row 16", shape::paper, 47, 47, 16, 16},
                                       {"antenna narrows to column 48 at row 16, right", shape::paper, 49, 49, 16, 16},
                                       {"wire from the junction to the capacitor", shape::ink, 19, 19, 39, 49},
                                       {"upper plate", shape::ink, 14, 25, 50, 50},
                                       {"lower plate", shape::ink, 14, 25, 54, 54},
                                       {"plates are 12 pixels wide", shape::box, 14, 25, 50, 54, 11, 28, 50, 54},
                                       {"letter C right of the capacitor", shape::box, 30, 36, 50, 60, 28, 45, 44, 66},
                                       {"wire from the capacitor to ground", shape::ink, 19, 19, 55, 67},
                                       {"ground bar", shape::ink, 14, 25, 68, 68},
                                       {"ground hatching", shape::box, 12, 25, 69, 73, 0, 58, 69, 78},
                                   });
}

}  // namespace
