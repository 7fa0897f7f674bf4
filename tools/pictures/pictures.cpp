// Draws wloma's program icon and its two circuit pictures and writes them as
// Windows icon and bitmap files:
//
//   wloma.ico     32 x 32, 16 colours: a vertical antenna with three ground
//                 radials, black and yellow on cyan
//   network0.bmp  59 x 79, 16 colours, black on white: network form 0,
//                 series capacitor from the transceiver, inductor from the
//                 feed point to ground
//   network1.bmp  the same for network form 1: capacitor from the
//                 transceiver terminal to ground, series inductor
//
// Usage: pictures <directory>. Pixels are addressed as (column, row) from
// the top left corner; the files store the rows bottom up, as Windows does.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The standard 16-colour palette, as red, green, blue.
const std::uint8_t palette[16][3] = {
    {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

enum colour : std::uint8_t { black = 0, yellow = 11, cyan = 14, white = 15 };

struct picture {
    int width;
    int height;
    std::vector<std::uint8_t> pixels;  // palette index per pixel, row by row from the top

    picture(int w, int h, colour background) : width(w), height(h), pixels(std::size_t(w) * h, background)
    {
    }

    void set(int x, int y, colour c = black)
    {
        if (x >= 0 && x < width && y >= 0 && y < height)
            pixels[std::size_t(y) * width + x] = c;
    }
    void hline(int y, int x0, int x1, colour c = black)
    {
        for (int x = x0; x <= x1; x++)
            set(x, y, c);
    }
    void vline(int x, int y0, int y1, colour c = black)
    {
        for (int y = y0; y <= y1; y++)
            set(x, y, c);
    }
    void block(int x0, int y0, int x1, int y1, colour c = black)
    {
        for (int y = y0; y <= y1; y++)
            hline(y, x0, x1, c);
    }
    // A glyph of rows of '#' (ink) and '.' (paper) with its top left at x, y.
    void glyph(int x, int y, const std::vector<std::string>& rows)
    {
        for (std::size_t r = 0; r < rows.size(); r++)
            for (std::size_t c = 0; c < rows[r].size(); c++)
                if (rows[r][c] == '#')
                    set(x + int(c), y + int(r));
    }
};

// Little-endian writer.
struct bytes {
    std::vector<std::uint8_t> data;
    void u8(unsigned v)
    {
        data.push_back(std::uint8_t(v));
    }
    void u16(unsigned v)
    {
        u8(v & 0xFF);
        u8((v >> 8) & 0xFF);
    }
    void u32(std::uint32_t v)
    {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
};

// BITMAPINFOHEADER, the palette and the 4-bit rows, bottom row first, each
// padded to a multiple of 4 bytes. An icon gets an all-zero 1-bit mask (no
// pixel transparent) after the colour rows, and its header counts the height
// of both.
void dib(bytes& out, const picture& p, bool icon)
{
    const int stride = ((p.width * 4 + 31) / 32) * 4;
    const int mask_stride = ((p.width + 31) / 32) * 4;
    const std::uint32_t image = std::uint32_t(stride) * p.height + (icon ? std::uint32_t(mask_stride) * p.height : 0);
    out.u32(40);
    out.u32(std::uint32_t(p.width));
    out.u32(std::uint32_t(icon ? 2 * p.height : p.height));
    out.u16(1);  // planes
    out.u16(4);  // bits a pixel
    out.u32(0);  // no compression
    out.u32(image);
    out.u32(0);  // no preferred resolution
    out.u32(0);
    out.u32(16);  // colours used
    out.u32(0);   // all important
    for (const auto& c : palette) {
        out.u8(c[2]);
        out.u8(c[1]);
        out.u8(c[0]);
        out.u8(0);
    }
    for (int y = p.height - 1; y >= 0; y--) {
        std::vector<std::uint8_t> row(std::size_t(stride), 0);
        for (int x = 0; x < p.width; x++) {
            const std::uint8_t v = p.pixels[std::size_t(y) * p.width + x];
            row[std::size_t(x / 2)] |= std::uint8_t(x % 2 == 0 ? v << 4 : v);
        }
        out.data.insert(out.data.end(), row.begin(), row.end());
    }
    if (icon)
        out.data.insert(out.data.end(), std::size_t(mask_stride) * p.height, 0);
}

bool save(const std::string& path, const bytes& b)
{
    std::FILE* fp = std::fopen(path.c_str(), "wb");
    if (fp == nullptr)
        return false;
    const bool ok = std::fwrite(b.data.data(), 1, b.data.size(), fp) == b.data.size();
    return std::fclose(fp) == 0 && ok;
}

bool writebitmap(const std::string& path, const picture& p)
{
    bytes image;
    dib(image, p, false);
    bytes file;
    file.u8('B');
    file.u8('M');
    file.u32(std::uint32_t(14 + image.data.size()));
    file.u32(0);
    file.u32(14 + 40 + 64);  // offset of the pixel rows
    file.data.insert(file.data.end(), image.data.begin(), image.data.end());
    return save(path, file);
}

bool writeicon(const std::string& path, const picture& p)
{
    bytes image;
    dib(image, p, true);
    bytes file;
    file.u16(0);  // reserved
    file.u16(1);  // an icon
    file.u16(1);  // one image
    file.u8(std::uint8_t(p.width));
    file.u8(std::uint8_t(p.height));
    file.u8(16);  // colours
    file.u8(0);
    file.u16(1);  // planes
    file.u16(4);  // bits a pixel
    file.u32(std::uint32_t(image.data.size()));
    file.u32(6 + 16);  // offset of the image
    file.data.insert(file.data.end(), image.data.begin(), image.data.end());
    return save(path, file);
}

picture icon()
{
    picture p(32, 32, cyan);
    p.vline(16, 1, 21);               // the element
    p.block(15, 22, 17, 25, yellow);  // its foot
    // Short radial to the upper left.
    p.hline(20, 8, 9);
    p.hline(21, 10, 11);
    p.hline(22, 12, 13);
    p.set(14, 23);
    // Radial to the right.
    p.hline(24, 18, 21);
    p.hline(25, 22, 27);
    p.hline(26, 28, 30);
    // Long radial to the lower left.
    p.hline(25, 13, 14);
    p.hline(26, 11, 12);
    p.hline(27, 9, 10);
    p.hline(28, 7, 8);
    p.hline(29, 5, 6);
    p.hline(30, 3, 4);
    return p;
}

// Open circle of 5 by 5 pixels round (x, y): the transceiver terminal.
void terminal(picture& p, int x, int y)
{
    p.hline(y - 2, x - 1, x + 1);
    p.hline(y + 2, x - 1, x + 1);
    p.vline(x - 2, y - 1, y + 1);
    p.vline(x + 2, y - 1, y + 1);
}

// Filled 3 by 3 junction dot round (x, y).
void junction(picture& p, int x, int y)
{
    p.block(x - 1, y - 1, x + 1, y + 1);
}

// Antenna: inverted triangle 13 pixels wide whose top edge is row `top`,
// narrowing to column x six rows lower, with a centre line.
void antenna(picture& p, int x, int top)
{
    p.hline(top, x - 6, x + 6);
    for (int k = 1; k <= 6; k++) {
        p.set(x - 6 + k, top + k);
        p.set(x + 6 - k, top + k);
    }
    p.vline(x, top, top + 6);
}

// Ground: a bar 12 or 13 pixels wide on row y, with five rows of slanted
// hatching below it.
void ground(picture& p, int x0, int x1, int y)
{
    p.hline(y, x0, x1);
    for (int start = x1; start >= x0 + 2; start -= 3)
        for (int k = 0; k < 5; k++)
            p.set(start - k, y + 1 + k);
}

// Plots the curve (fx(t), fy(t)) for t from 0 to pi closely enough that the
// pixels join up.
template <typename X, typename Y>
void curve(picture& p, X fx, Y fy)
{
    const int steps = 400;
    for (int i = 0; i <= steps; i++) {
        const double t = 3.14159265358979 * i / steps;
        p.set(int(std::lround(fx(t))), int(std::lround(fy(t))));
    }
}

const std::vector<std::string> letter_c = {
    "..####.", ".#....#", "#......", "#......", "#......", "#......", "#......", "#......", ".#....#", "..####.",
};
const std::vector<std::string> letter_c_tall = {
    "..####.", ".#....#", "#......", "#......", "#......", "#......",
    "#......", "#......", "#......", ".#....#", "..####.",
};
const std::vector<std::string> letter_l = {
    "#......", "#......", "#......", "#......", "#......", "#......", "#......", "#......", "#......", "#######",
};

// Form 0: terminal, series capacitor, junction; antenna above and the
// inductor to ground below the junction.
picture network0()
{
    picture p(59, 79, white);
    terminal(p, 7, 30);
    p.hline(30, 10, 21);
    p.vline(22, 23, 37);  // capacitor plates
    p.vline(26, 23, 37);
    p.hline(30, 27, 37);
    junction(p, 39, 30);
    p.glyph(21, 11, letter_c);
    antenna(p, 39, 3);
    p.vline(39, 10, 28);
    p.vline(39, 32, 38);
    // Inductor: three loops bulging to column 48, rows 39 to 60.
    for (int k = 0; k < 3; k++) {
        const double top = 39 + 7 * k;
        curve(
            p, [](double t) { return 39 + 9 * std::sin(t); },
            [top](double t) { return top + 3.5 * (1 - std::cos(t)); });
    }
    p.glyph(29, 47, letter_l);
    p.vline(39, 61, 71);
    ground(p, 33, 45, 72);
    return p;
}

// Form 1: terminal, junction, series inductor to the antenna; capacitor from
// the junction to ground.
picture network1()
{
    picture p(59, 79, white);
    terminal(p, 7, 37);
    p.hline(37, 10, 17);
    junction(p, 19, 37);
    p.hline(37, 21, 23);
    // Inductor: three arches standing on row 37, columns 24 to 39, up to row 31.
    for (int k = 0; k < 3; k++) {
        const double left = 24 + 5 * k;
        curve(
            p, [left](double t) { return left + 2.5 * (1 - std::cos(t)); },
            [](double t) { return 37 - 6 * std::sin(t); });
    }
    p.glyph(29, 17, letter_l);
    p.hline(37, 40, 48);
    p.vline(48, 17, 36);
    antenna(p, 48, 10);
    p.vline(19, 39, 49);
    p.hline(50, 14, 25);  // capacitor plates
    p.hline(54, 14, 25);
    p.glyph(30, 50, letter_c_tall);
    p.vline(19, 55, 67);
    ground(p, 14, 25, 68);
    return p;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: pictures <directory>\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    bool ok = writeicon(dir + "wloma.ico", icon());
    ok = writebitmap(dir + "network0.bmp", network0()) && ok;
    ok = writebitmap(dir + "network1.bmp", network1()) && ok;
    if (!ok) {
        std::fprintf(stderr, "pictures: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
