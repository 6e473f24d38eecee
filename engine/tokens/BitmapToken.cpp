#include "engine/tokens/BitmapToken.h"

#include "engine/Raise.h"
#include "engine/input/ImageConverter.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace BitmapTokenDetail {
RectAlt KeptCrop(const RectAlt& c) {
  const double w = c.GetWidth(), h = c.GetHeight();
  if (w > 0 && h > 0 && c.x1 > -0.01 && c.x1 < 1 && c.y1 > -0.01 && c.y1 < 1 && c.x1 + w < 1.01 && c.y1 + h < 1.01)
    return c;
  return RectAlt(0, 0, 1, 1);
}
} // namespace BitmapTokenDetail

BitmapToken::BitmapToken(const RectAlt& rect_, bool flip_, const KOB::RightAnglesDegs& orientation_, int zOrder,
                         std::shared_ptr<Image> image_, uint32_t color_, const RectAlt& crop_, bool hasOutline_,
                         int outlineId_)
    : Token(Bitmap, rect_, static_cast<float>(rect_.x1), static_cast<float>(rect_.y2), static_cast<float>(rect_.x2),
            static_cast<float>(rect_.y1)),
      image(std::move(image_)), color(color_), orientation(orientation_), flip(flip_),
      crop(BitmapTokenDetail::KeptCrop(crop_)), outlineId(outlineId_), hasOutline(hasOutline_) {
  textEnd = right;
  order = zOrder;
  empty = false;
}

void BitmapToken::Assign(const Token& other) {
  Token::Assign(other);
  const BitmapToken& source = other.AsBitmap();
  image = source.image;
  color = source.color;
  orientation = source.orientation;
  flip = source.flip;
  crop = source.crop;
  outlineId = source.outlineId;
  hasOutline = source.hasOutline;
}

std::shared_ptr<ImageConverter> BitmapToken::CreateImage(const BitmapToken& token, bool limitResolution,
                                                         const KOB::SPP& limit, int mode, double resolution) {
  std::shared_ptr<ImageConverter> result;
  if (!token.image)
    return result;
  // The word-processing writer asks without a model (-1): its pictures are
  // sRGB, as any mode that names no model.
  const ColorModelSpace model = mode >= gsGamma_1_8 && mode <= appleRGB ? static_cast<ColorModelSpace>(mode) : sRGB;
  // The crop is the visible part of the picture as the page shows it; the
  // samples are cut before they are flipped and turned, so it is taken back
  // to the samples' own corners first.
  RectAlt crop = token.crop;
  const double u1 = crop.x1, u2 = crop.x2, v1 = crop.y1, v2 = crop.y2;
  switch (token.orientation.degrees) {
  case 90: crop = RectAlt(v1, 1 - u2, v2, 1 - u1); break;
  case 180: crop = RectAlt(1 - u2, 1 - v2, 1 - u1, 1 - v1); break;
  case 270: crop = RectAlt(1 - v2, u1, 1 - v1, u2); break;
  default: break;
  }
  if (token.flip) {
    const double y1 = crop.y1;
    crop.y1 = 1 - crop.y2;
    crop.y2 = 1 - y1;
  }
  token.image->CreateImageConverter(result, token.color, crop, token.flip, token.orientation, resolution, model);
  if (!result || !limitResolution)
    return result;
  // Pixels per unit of the box the image fills.
  const double p = std::max(result->GetHeight() / std::fabs(static_cast<double>(token.bottom) - token.top),
                            result->GetWidth() / std::fabs(static_cast<double>(token.textEnd) - token.left));
  if (limit.GetValue() / p < 1)
    result->Scale(limit.GetValue() / p);
  return result;
}

} // namespace WRT
} // namespace Brevanteclor
