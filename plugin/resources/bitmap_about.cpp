/*
 * Turns a 20 by 20 character drawing into colour values at compile time. Each character passes
 * through one colour lookup, the results fill a constant array, and the exported bitmap holds a
 * pointer into that array.
 */
#include "plugin/resources/bitmap_about.h"

#include <array>
#include <cstdint>

namespace {

constexpr int SIZE = 20;

// One character per pixel: '.' light square, ':' dark square, '#' outline,
// 'o' the knight's body, 'e' its eye.
constexpr const char* ART[SIZE] = {
    "....................", ".::::::::::::::::::.", ".:::::::##:#:::::::.", ".::::::#oo#o#::::::.",
    ".:::::#ooooo##:::::.", ".::::#oooeoooo#::::.", ".:::#oooooooooo#:::.", ".::#ooooooooooo#:::.",
    ".::#oooo##oooooo#::.", ".:::###::#oooooo#::.", ".::::::::#ooooooo#:.", ".:::::::#oooooooo#:.",
    ".::::::#ooooooooo#:.", ".:::::#oooooooooo#:.", ".:::::#oooooooooo#:.", ".::::#############:.",
    ".::::#ooooooooooo#:.", ".::::#############:.", ".::::::::::::::::::.", "....................",
};

// 'o' has no case of its own and takes the default, so a mistyped character in ART is also drawn
// in the body colour.
constexpr std::uint32_t colour(char c) {
  switch (c) {
    case '.':
      return 0xF0D9B5;
    case ':':
      return 0xB58863;
    case '#':
      return 0x202020;
    case 'e':
      return 0x000000;
    default:
      return 0xFAFAF0;
  }
}

constexpr std::array<std::uint32_t, SIZE * SIZE> decode() {
  std::array<std::uint32_t, SIZE * SIZE> pixels{};
  // Rows are stored one after another from the top: x 3, y 2 lands at index 43.
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) pixels[y * SIZE + x] = colour(ART[y][x]);
  return pixels;
}

constexpr std::array<std::uint32_t, SIZE* SIZE> PIXELS = decode();

}  // namespace

const DialogBitmap ABOUT_BITMAP = {SIZE, SIZE, PIXELS.data()};
