#pragma once
// A pixel target of the renderer: the caller's buffer or an off-screen
// buffer, in one of the six layouts (gray, RGB or CMYK, each with or without
// an alpha byte after the colour bytes). Device row r starts at row0 + r *
// stride (a negative stride runs upwards in memory). An off-screen buffer may
// cover only a window of the device: its pixel (0, 0) is device pixel
// (originX, originY).
//
// Blending: colours are bytes in the target's colour model; CMYK bytes are ink
// amounts. Normal painting mixes dst + (src - dst) * a; targets with alpha
// composite source-over with non-premultiplied colour. The separable and
// non-separable blend modes of PDF work on additive values, so CMYK is
// complemented around them.
#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

// The blend code of the state: Normal is 1 and the separable modes 14 to 24,
// the numbers the group compositing of the pixel formats takes; the
// non-separable modes follow them.
enum BlendMode : int32_t {
  BlendNormal = 1,
  BlendMultiply = 14,
  BlendScreen,
  BlendOverlay,
  BlendDarken,
  BlendLighten,
  BlendColorDodge,
  BlendColorBurn,
  BlendHardLight,
  BlendSoftLight,
  BlendDifference,
  BlendExclusion,
  BlendHue,
  BlendSaturation,
  BlendColor,
  BlendLuminosity
};

// The blend mode of a PDF name; false for a name that is none of them.
bool BlendModeNamed(const std::string& name, BlendMode& mode);

// 0..1 to a byte: floor(255 x + 0.5), clamped.
inline uint8_t ToByte(double x) {
  if (!(x > 0))
    return 0;
  if (x >= 1)
    return 255;
  return static_cast<uint8_t>(x * 255 + 0.5);
}

// a * b / 255, rounded.
inline uint32_t MulDiv255(uint32_t a, uint32_t b) {
  const uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// covers[i] = MulDiv255(covers[i], by[i]) for len bytes, many at a time.
void MultiplyCovers(uint8_t* covers, const uint8_t* by, uint32_t len);

// A backdrop byte d moved towards the source byte s by the coverage c
// (0..255): d + ((s - d) c +- 127) / 255 with the division truncated, the
// normal blend's sum, without a division: for the n it meets (at most
// 255 * 255 + 127), n / 255 is (n + 1 + n / 256) / 256.
inline uint8_t MixCover(uint32_t d, uint32_t s, uint32_t c) {
  if (s >= d) {
    const uint32_t n = (s - d) * c + 127;
    return static_cast<uint8_t>(d + ((n + 1 + (n >> 8)) >> 8));
  }
  const uint32_t n = (d - s) * c + 127;
  return static_cast<uint8_t>(d - ((n + 1 + (n >> 8)) >> 8));
}

class PixelFormat {
public:
  PixelFormat() {}
  PixelFormat(uint8_t* row0, int32_t stride, uint32_t width, uint32_t height, int colors, bool alpha,
              int32_t originX = 0, int32_t originY = 0)
      : m_row0(row0), m_stride(stride), m_width(width), m_height(height), m_colors(colors), m_alpha(alpha),
        m_originX(originX), m_originY(originY) {}

  uint32_t Width() const { return m_width; }
  uint32_t Height() const { return m_height; }
  int Colors() const { return m_colors; }
  bool HasAlpha() const { return m_alpha; }
  int PixelBytes() const { return m_colors + (m_alpha ? 1 : 0); }
  int32_t OriginX() const { return m_originX; }
  int32_t OriginY() const { return m_originY; }
  bool IsValid() const { return m_row0 != nullptr; }
  // Where the window's first row starts, and the bytes from a row to the next.
  uint8_t* Row0() const { return m_row0; }
  int32_t Stride() const { return m_stride; }
  // The pixel at device coordinates (x, y), which the caller keeps inside the
  // buffer's window.
  uint8_t* At(int32_t x, int32_t y) const {
    return m_row0 + static_cast<int64_t>(y - m_originY) * m_stride + static_cast<int64_t>(x - m_originX) * PixelBytes();
  }

  // Blends len pixels from device (x, y) on: colour (m_colors bytes, per
  // pixel when step is m_colors, the same colour when step is 0) under the
  // coverage bytes (255 = full), in the blend mode.
  void BlendSpan(int32_t x, int32_t y, uint32_t len, const uint8_t* color, int step, const uint8_t* covers,
                 BlendMode mode) const;
  // Paints len pixels of a knockout group: within its shape (0..255 per
  // pixel) the paint replaces what earlier paints of the group left, as if
  // painted alone at its opacity (0..255 per pixel) over the group's clear
  // start. Targets without alpha mix shape x opacity as BlendSpan does.
  void KnockoutSpan(int32_t x, int32_t y, uint32_t len, const uint8_t* color, int step, const uint8_t* shape,
                    const uint8_t* opacity) const;
  // The colours of len pixels of a paint in a knockout group that is not
  // isolated, in out (m_colors bytes a pixel): each blended in the mode
  // with this target's pixel (the group's backdrop), as much as the
  // backdrop covers it.
  void BlendedWithBackdrop(int32_t x, int32_t y, uint32_t len, const uint8_t* color, int step, BlendMode mode,
                           uint8_t* out) const;
  // Marks the colour of unpainted pixels of a target without alpha: blend
  // modes see such pixels as the transparent backdrop of the page group.
  void SetBackground(const uint8_t* color) { m_background = color; }
  const uint8_t* Background() const { return m_background; }
  // Fills a window with one colour and alpha byte, ignoring what was there.
  void Fill(const uint8_t* color, uint8_t alpha) const;

private:
  uint8_t* m_row0 = nullptr;
  int32_t m_stride = 0;
  uint32_t m_width = 0;
  uint32_t m_height = 0;
  int m_colors = 3;
  bool m_alpha = false;
  int32_t m_originX = 0;
  int32_t m_originY = 0;
  const uint8_t* m_background = nullptr;
};

// The blend function B(backdrop, source) of a separable mode on bytes of
// additive colour.
uint8_t BlendSeparable(BlendMode mode, uint8_t backdrop, uint8_t source);
// Non-separable modes on additive RGB (three bytes each); result into out.
void BlendNonSeparable(BlendMode mode, const uint8_t* backdrop, const uint8_t* source, uint8_t* out);

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
