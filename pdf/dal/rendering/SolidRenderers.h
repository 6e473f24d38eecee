#pragma once
// The renderer's drawing objects for solid colours, made once with the
// renderer: the rows of the target (addressed from device pixel (0, 0),
// whatever window of the device an off-screen target holds), the alpha
// mask (one byte a device pixel, 255 everywhere; a soft mask in force takes
// its place) and the chain of each of the six layouts. Only the chain of
// the output's layout is ever used. The mask's bytes are made with the
// renderer; each render call sets them to 255 again.
#include "pdf/dal/rendering/LayoutRenderers.h"
#include "pdf/dal/rendering/PixelLayouts.h"
#include "pdf/dal/rendering/PopulatedBytes.h"

#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

struct SolidRenderers {
  SolidRenderers(uint32_t width, uint32_t height)
      : maskSize(static_cast<size_t>(width) * height), alphaMask(alphaMaskRows), gray(targetRows, alphaMask),
        grayA(targetRows, alphaMask), rgb(targetRows, alphaMask), rgba(targetRows, alphaMask),
        cmyk(targetRows, alphaMask), cmykA(targetRows, alphaMask) {}

  void AllocateAlphaMask() { alphaMaskBytes.Assign(maskSize, 255); }
  const uint8_t* AlphaMaskBytes() const { return alphaMaskBytes.Data(); }

  // Every pixel of the mask lets the paint through.
  void ResetAlphaMask() { alphaMaskBytes.Fill(255); }

  AGG::RowAccessor targetRows;
  size_t maskSize;
  PopulatedBytes alphaMaskBytes;
  AGG::RowAccessor alphaMaskRows;
  AlphaMask alphaMask;
  LayoutRenderers<AGG::PixFmtGray> gray;
  LayoutRenderers<AGG::PixFmtGrayA> grayA;
  LayoutRenderers<AGG::PixFmtRgb> rgb;
  LayoutRenderers<AGG::PixFmtRgba> rgba;
  LayoutRenderers<AGG::PixFmtCmyk> cmyk;
  LayoutRenderers<AGG::PixFmtCmykA> cmykA;

  LayoutRenderers<AGG::PixFmtGray>& Of(AGG::PixFmtGray*) { return gray; }
  LayoutRenderers<AGG::PixFmtGrayA>& Of(AGG::PixFmtGrayA*) { return grayA; }
  LayoutRenderers<AGG::PixFmtRgb>& Of(AGG::PixFmtRgb*) { return rgb; }
  LayoutRenderers<AGG::PixFmtRgba>& Of(AGG::PixFmtRgba*) { return rgba; }
  LayoutRenderers<AGG::PixFmtCmyk>& Of(AGG::PixFmtCmyk*) { return cmyk; }
  LayoutRenderers<AGG::PixFmtCmykA>& Of(AGG::PixFmtCmykA*) { return cmykA; }
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
