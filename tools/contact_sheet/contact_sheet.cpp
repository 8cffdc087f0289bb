/*
 * Draws every catalogue sprite into one RGB sheet for inspection. LayOut places numbered cells row
 * by row from catalogue sizes and returns the sheet height, which the Canvas needs before anything
 * can be drawn. RenderContactSheet then draws each cell's number in a small digit font, with the
 * platform's sprite on its box below the number, and moves the finished image out with Take.
 * Enlarged scales any image up by repeating pixels. Every canvas write goes through Put, which
 * drops pixels outside the image.
 */
#include "tools/contact_sheet/contact_sheet.h"

#include <algorithm>
#include <array>
#include <string>

#include "art/sprite_catalogue.h"

namespace vantrell {
namespace {

// Only the width is fixed; LayOut derives the height from how many rows the sprites need.
constexpr int SheetWidth = 1280;
constexpr int Margin = 8;
constexpr int CellGap = 10;
constexpr int LabelGap = 2;

// Transparent pixels show the box colour, so near-black art stands out from
// the holes, and the box shows the full size that placement and collisions use.
constexpr Colour Background = ColorRgb(44, 44, 52);
constexpr Colour BoxColour = ColorRgb(78, 78, 92);
constexpr Colour LabelColour = ColorRgb(214, 214, 224);

// A 3 x 5 digit font, one string per row, '#' lit.
constexpr int GlyphWidth = 3;
constexpr int GlyphHeight = 5;
constexpr int GlyphSpacing = 1;
constexpr std::array<std::array<const char*, GlyphHeight>, 10> DigitGlyphs = {{
    {"###", "#.#", "#.#", "#.#", "###"},
    {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"},
    {"###", "..#", "###", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"},
    {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"},
    {"###", "..#", "..#", "..#", "..#"},
    {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"},
}};

struct Cell {
  int sprite = 0;
  int x = 0;
  int y = 0;
};

class Canvas {
 public:
  // The buffer holds 3 bytes per pixel in row-major RGB order and starts out filled with the
  // background.
  Canvas(int width, int height) : image_{width, height, {}} {
    image_.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    Fill(0, 0, width, height, Background);
  }

  void Put(int x, int y, Colour colour) {
    // Clipping here lets Fill, Text and Sprite pass coordinates without checking bounds.
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
    // For example, pixel (2, 1) on the 1280-wide sheet starts at byte (1280 + 2) * 3 = 3846.
    const std::size_t at = (static_cast<std::size_t>(y) * image_.width + x) * 3;
    image_.rgb[at] = static_cast<std::uint8_t>(ColourRed(colour));
    image_.rgb[at + 1] = static_cast<std::uint8_t>(ColourGreen(colour));
    image_.rgb[at + 2] = static_cast<std::uint8_t>(ColourBlue(colour));
  }

  void Fill(int left, int top, int width, int height, Colour colour) {
    for (int y = top; y < top + height; ++y) {
      for (int x = left; x < left + width; ++x) Put(x, y, colour);
    }
  }

  void Text(int left, int top, const std::string& digits) {
    for (char digit : digits) {
      // The glyph is chosen by the character's offset from '0', so the string is expected to hold
      // only decimal digits.
      const auto& glyph = DigitGlyphs[static_cast<std::size_t>(digit - '0')];
      for (int row = 0; row < GlyphHeight; ++row) {
        for (int column = 0; column < GlyphWidth; ++column) {
          if (glyph[static_cast<std::size_t>(row)][column] == '#') {
            Put(left + column, top + row, LabelColour);
          }
        }
      }
      // Each digit advances 4 pixels, 3 for the glyph and 1 for the gap.
      left += GlyphWidth + GlyphSpacing;
    }
  }

  void Sprite(int left, int top, const HeadlessPlatform::SpriteImage& sprite) {
    Fill(left, top, sprite.width, sprite.height, BoxColour);
    for (int y = 0; y < sprite.height; ++y) {
      for (int x = 0; x < sprite.width; ++x) {
        // Pixels equal to Black are left out, so the box shows through them.
        if (sprite.At(x, y) != Black) Put(left + x, top + y, sprite.At(x, y));
      }
    }
  }

  // Moves the image out, so the canvas is empty afterwards; call it once, after all drawing.
  RgbImage Take() { return std::move(image_); }

 private:
  RgbImage image_;
};

// The gap after the last digit is dropped: sprite 123 gives 3 * 4 - 1 = 11 pixels.
int LabelWidth(int sprite) {
  const int digits = static_cast<int>(std::to_string(sprite).size());
  return digits * (GlyphWidth + GlyphSpacing) - GlyphSpacing;
}

// Sizes from the catalogue, so a sprite the platform lacks still gets its
// place (an empty box).
int CellWidth(int sprite) {
  // A label wider than its sprite widens the cell, so neighbouring labels never overlap.
  return std::max(CatalogueEntry(sprite).width, LabelWidth(sprite));
}
int CellHeight(int sprite) {
  return GlyphHeight + LabelGap + CatalogueEntry(sprite).height;
}

// Shelves in number order: fill a row left to right, start the next one below
// the row's tallest cell.
std::vector<Cell> LayOut(int& sheetHeight) {
  std::vector<Cell> cells;
  int x = Margin;
  int y = Margin;
  int rowHeight = 0;
  for (int sprite = 1; sprite <= SpriteCount; ++sprite) {
    // The x > Margin test keeps at least one cell on every row, even one wider than the sheet.
    // Otherwise it wraps when the cell would cross the right margin: at x = 1200 a cell 80 wide
    // ends at 1280, past 1272, so it starts a new row.
    if (x > Margin && x + CellWidth(sprite) > SheetWidth - Margin) {
      x = Margin;
      y += rowHeight + CellGap;
      rowHeight = 0;
    }
    cells.push_back({sprite, x, y});
    x += CellWidth(sprite) + CellGap;
    rowHeight = std::max(rowHeight, CellHeight(sprite));
  }
  // The last row's height closes the sheet, plus the bottom margin.
  sheetHeight = y + rowHeight + Margin;
  return cells;
}

}  // namespace

RgbImage RenderContactSheet(const HeadlessPlatform& platform) {
  int sheetHeight = 0;
  const std::vector<Cell> cells = LayOut(sheetHeight);
  Canvas canvas(SheetWidth, sheetHeight);
  for (const Cell& cell : cells) {
    canvas.Text(cell.x, cell.y, std::to_string(cell.sprite));
    // A sprite the platform does not hold gets only its label; its space is still kept by LayOut.
    if (const HeadlessPlatform::SpriteImage* sprite = platform.Sprite(cell.sprite)) {
      canvas.Sprite(cell.x, cell.y + GlyphHeight + LabelGap, *sprite);
    }
  }
  return canvas.Take();
}

// Each target pixel copies source pixel (x / scale, y / scale); at scale 2, target (5, 3) reads
// source (2, 1).
RgbImage Enlarged(const RgbImage& image, int scale) {
  RgbImage large{image.width * scale, image.height * scale, {}};
  large.rgb.resize(static_cast<std::size_t>(large.width) * large.height * 3);
  for (int y = 0; y < large.height; ++y) {
    for (int x = 0; x < large.width; ++x) {
      const std::size_t from = (static_cast<std::size_t>(y / scale) * image.width + x / scale) * 3;
      const std::size_t to = (static_cast<std::size_t>(y) * large.width + x) * 3;
      std::copy_n(image.rgb.begin() + static_cast<std::ptrdiff_t>(from), 3,
                  large.rgb.begin() + static_cast<std::ptrdiff_t>(to));
    }
  }
  return large;
}

}  // namespace vantrell
