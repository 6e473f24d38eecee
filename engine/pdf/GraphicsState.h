#pragma once
// One level of the graphics state of the PDF page drawer: the matrix from the
// content's space into the drawing space, the clip (polygons in drawing
// space, scaled by 100 onto Clipper's integers), the colours and the text state.
#include "pdf/adp/ColorSpace.h"

#include <agg_trans_affine.h>
#include <clipper.hpp>

#include <cstdint>
#include <memory>

namespace Brevanteclor {
namespace WRT {
namespace PDF {

class Font;

struct GraphicsState {
  // Clip coordinates are drawing-space points times this.
  static constexpr double kClipScale = 100.0;

  agg::trans_affine ctm;
  std::shared_ptr<const ClipperLib::Paths> clipPath;
  // 1 nonzero, 0 even-odd.
  int clipRule = 1;
  // 0xAARRGGBB; alpha from CA and ca.
  uint32_t fillColor = 0xFF000000u;
  uint32_t strokeColor = 0xFF000000u;
  double fillAlpha = 1;
  double strokeAlpha = 1;
  double lineWidth = 1;
  std::shared_ptr<Font> font;
  double fontSize = 0;
  double charSpacing = 0;
  double wordSpacing = 0;
  double horizontalScaling = 1;
  double leading = 0;
  int renderMode = 0;
  double rise = 0;
  // The colour spaces; empty stands for DeviceGray.
  MUZ::ADP::ColorSpacePtr fillColorSpace;
  MUZ::ADP::ColorSpacePtr strokeColorSpace;

  // The box of Clipper polygons (corners in Clipper units); false when they
  // hold no point.
  static bool PathsBox(const ClipperLib::Paths& paths, ClipperLib::cInt& x1, ClipperLib::cInt& y1, ClipperLib::cInt& x2,
                       ClipperLib::cInt& y2);
  // The clip's bounding box in drawing space; false without a clip.
  bool GetClipBox(double& x1, double& y1, double& x2, double& y2) const;
  // Packs a colour with the given alpha (clamped into 0..1).
  static uint32_t MakeColor(double r, double g, double b, double alpha);
  void SetFillRGB(double r, double g, double b);
  void SetStrokeRGB(double r, double g, double b);
};

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
