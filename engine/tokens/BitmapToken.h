#pragma once
// A token of kind bitmap: an image placed on the page, its orientation and
// flip, the visible part of its samples (crop, fractions of the image) and
// the paint colour (for masks).
#include "common/RightAngles.h"
#include "common/SPP.h"
#include "engine/tokens/Image.h"
#include "engine/tokens/Token.h"

#include <memory>

namespace Brevanteclor {
namespace WRT {

class ImageConverter;

class BitmapToken : public Token {
public:
  // The crop is kept only when it is a real part of the unit square (with
  // 0.01 of slack); anything else stands for the whole image.
  BitmapToken(const KOB::Rect<Space>& box, bool flip, const KOB::RightAnglesDegs& orientation, int drawingIndex,
              std::shared_ptr<Image> image, int color, const KOB::Rect<UnknownSpaceD>& crop, bool clipped,
              int clipIndex);
  BitmapToken(const BitmapToken& other) = default;
  void Assign(const Token& other) override;

  // The token's image rendered with its colour, crop, flip and orientation
  // in the output colour model (mode) at the resolution; empty when the image
  // shows nothing. With limitResolution, an image of more pixels per unit of
  // the token's box (its height, and its width to the visible end) than
  // limit is scaled down to limit (sides rounded).
  static std::shared_ptr<ImageConverter> CreateImage(const BitmapToken& token, bool limitResolution,
                                                     const KOB::SPP& limit, int mode, double resolution);

  std::shared_ptr<Image> image;
  uint32_t color;
  KOB::RightAnglesDegs orientation;
  bool flip;
  KOB::Rect<UnknownSpaceD> crop;
  int outlineId;
  bool hasOutline;
};

} // namespace WRT
} // namespace Brevanteclor
