#pragma once
// The renderer's drawing objects for solid colours, made once with the
// renderer: the rows of the target (addressed from device pixel (0, 0),
// whatever window of the device an off-screen target holds), the alpha
// mask (one byte a device pixel, 255 everywhere; a soft mask in force takes
// its place) and, for each of the six layouts, a pixel format, an adaptor,
// a renderer base and two solid renderers. Only the objects of the output's
// layout are ever used. The target rows are pointed at the output and the
// mask is made before any drawing object, so that every renderer base
// starts with the clip box of the whole output; each render call sets the
// mask's bytes to 255 again.
#include "pdf/dal/rendering/LayoutRenderers.h"
#include "pdf/dal/rendering/PixelFormat.h"
#include "pdf/dal/rendering/PixelLayouts.h"
#include "pdf/dal/rendering/PopulatedBytes.h"

#include <cstdint>
#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

// One object of a kind for each layout, made and released in layout order
// (gray, gray with alpha, RGB, RGB with alpha, CMYK, CMYK with alpha).
template <template <class> class Kind> struct PerLayout {
  std::unique_ptr<Kind<AGG::PixFmtGray>> gray;
  std::unique_ptr<Kind<AGG::PixFmtGrayA>> grayA;
  std::unique_ptr<Kind<AGG::PixFmtRgb>> rgb;
  std::unique_ptr<Kind<AGG::PixFmtRgba>> rgba;
  std::unique_ptr<Kind<AGG::PixFmtCmyk>> cmyk;
  std::unique_ptr<Kind<AGG::PixFmtCmykA>> cmykA;

  // make(p) builds the object of the layout whose pixel format p points at.
  template <class Make> void Create(Make make) {
    gray = make(static_cast<AGG::PixFmtGray*>(nullptr));
    grayA = make(static_cast<AGG::PixFmtGrayA*>(nullptr));
    rgb = make(static_cast<AGG::PixFmtRgb*>(nullptr));
    rgba = make(static_cast<AGG::PixFmtRgba*>(nullptr));
    cmyk = make(static_cast<AGG::PixFmtCmyk*>(nullptr));
    cmykA = make(static_cast<AGG::PixFmtCmykA*>(nullptr));
  }
  void Release() {
    cmykA.reset();
    cmyk.reset();
    rgba.reset();
    rgb.reset();
    grayA.reset();
    gray.reset();
  }
  Kind<AGG::PixFmtGray>& At(AGG::PixFmtGray*) { return *gray; }
  Kind<AGG::PixFmtGrayA>& At(AGG::PixFmtGrayA*) { return *grayA; }
  Kind<AGG::PixFmtRgb>& At(AGG::PixFmtRgb*) { return *rgb; }
  Kind<AGG::PixFmtRgba>& At(AGG::PixFmtRgba*) { return *rgba; }
  Kind<AGG::PixFmtCmyk>& At(AGG::PixFmtCmyk*) { return *cmyk; }
  Kind<AGG::PixFmtCmykA>& At(AGG::PixFmtCmykA*) { return *cmykA; }
};

template <class PixFmt> using FormatOf = PixFmt;

struct SolidRenderers {
  // output: the buffer the renderer paints, its rows from device pixel (0, 0).
  SolidRenderers(const PixelFormat& output, uint32_t width, uint32_t height);
  ~SolidRenderers();
  SolidRenderers(const SolidRenderers&) = delete;
  SolidRenderers& operator=(const SolidRenderers&) = delete;

  // Points the target rows at `target`'s memory, addressed from device
  // pixel (0, 0); false (rows unchanged) for a window that starts before it.
  bool AttachTarget(const PixelFormat& target);

  const uint8_t* AlphaMaskBytes() const { return alphaMaskBytes.Data(); }
  // Every pixel of the mask lets the paint through.
  void ResetAlphaMask() { alphaMaskBytes.Fill(255); }
  // Frees the mask's bytes ahead of the drawing objects that read them.
  void ReleaseAlphaMask() { alphaMaskBytes.Assign(0, 0); }

  template <class PixFmt> LayoutRenderers<PixFmt> Of() {
    PixFmt* p = nullptr;
    SolidPairOf<PixFmt>& pair = solids.At(p);
    return LayoutRenderers<PixFmt>{formats.At(p), adaptors.At(p), bases.At(p), pair.stroke, pair.fill};
  }

  AGG::RowAccessor targetRows;
  PerLayout<FormatOf> formats;
  PerLayout<AdaptorOf> adaptors;
  PerLayout<BaseOf> bases;
  PerLayout<SolidPairOf> solids;
  PopulatedBytes alphaMaskBytes;
  AGG::RowAccessor alphaMaskRows;
  std::unique_ptr<AlphaMask> alphaMask;
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
