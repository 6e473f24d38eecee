/*
 * Finds the bounding box of the clip polygons and packs colours into 32-bit values. The setters
 * combine a colour with the alpha held at that moment, so a later change of alpha alone leaves the
 * packed colour as it was.
 */
#include "engine/pdf/GraphicsState.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {
namespace PDF {

namespace GraphicsStateDetail {
// A NaN fails the first comparison and becomes 0, so the casts to integers stay in range.
double Clamp01(double v) { return v > 0 ? (v < 1 ? v : 1) : 0; }
// Rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, while MakeColor cuts an alpha of 0.5 to 127.
uint32_t Byte(double v) { return static_cast<uint32_t>(Clamp01(v) * 255.0 + 0.5); }
} // namespace GraphicsStateDetail

bool GraphicsState::PathsBox(const ClipperLib::Paths& paths, ClipperLib::cInt& x1, ClipperLib::cInt& y1,
                             ClipperLib::cInt& x2, ClipperLib::cInt& y2) {
  bool any = false;
  x1 = y1 = x2 = y2 = 0;
  for (const ClipperLib::Path& path : paths)
    for (const ClipperLib::IntPoint& p : path) {
      if (!any) {
        x1 = x2 = p.X;
        y1 = y2 = p.Y;
        any = true;
      }
      x1 = std::min(x1, p.X);
      x2 = std::max(x2, p.X);
      y1 = std::min(y1, p.Y);
      y2 = std::max(y2, p.Y);
    }
  return any;
}

bool GraphicsState::GetClipBox(double& x1, double& y1, double& x2, double& y2) const {
  if (!clipPath)
    return false;
  ClipperLib::cInt a = 0, b = 0, c = 0, d = 0;
  // A clip without points still counts as a clip: the result is true with an all-zero box, unlike
  // the false for no clip.
  if (!PathsBox(*clipPath, a, b, c, d)) {
    x1 = y1 = x2 = y2 = 0;
    return true;
  }
  x1 = static_cast<double>(a) / kClipScale;
  y1 = static_cast<double>(b) / kClipScale;
  x2 = static_cast<double>(c) / kClipScale;
  y2 = static_cast<double>(d) / kClipScale;
  return true;
}

uint32_t GraphicsState::MakeColor(double r, double g, double b, double alpha) {
  using namespace GraphicsStateDetail;
  // The alpha byte is the integer part of alpha times 255.
  const uint32_t a = static_cast<uint32_t>(Clamp01(alpha) * 255.0);
  return (a << 24) | (Byte(r) << 16) | (Byte(g) << 8) | Byte(b);
}

void GraphicsState::SetFillRGB(double r, double g, double b) { fillColor = MakeColor(r, g, b, fillAlpha); }
void GraphicsState::SetStrokeRGB(double r, double g, double b) { strokeColor = MakeColor(r, g, b, strokeAlpha); }

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
