#include "engine/tokens/BitmapToken.h"

#include "engine/Raise.h"
#include "engine/input/ImageConverter.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace BitmapTokenDetail {
KOB::Rect<UnknownSpaceD> KeptCrop(const KOB::Rect<UnknownSpaceD>& c) {
  if (c.width > 0 && c.height > 0 && c.x > -0.01 && c.x < 1 && c.y > -0.01 && c.y < 1 && c.x + c.width < 1.01 &&
      c.y + c.height < 1.01)
    return c;
  return KOB::Rect<UnknownSpaceD>(0, 0, 1, 1);
}
} // namespace BitmapTokenDetail

BitmapToken::BitmapToken(const KOB::Rect<Space>& box, bool flip_, const KOB::RightAnglesDegs& orientation_,
                         int drawingIndex, std::shared_ptr<Image> image_, int color_,
                         const KOB::Rect<UnknownSpaceD>& crop_, bool clipped, int clipIndex)
    : Token(Bitmap, RectAlt(box), static_cast<float>(box.x), static_cast<float>(box.y + box.height),
            static_cast<float>(box.x + box.width), static_cast<float>(box.y)),
      image(std::move(image_)), color(static_cast<uint32_t>(color_)), orientation(orientation_), flip(flip_),
      crop(BitmapTokenDetail::KeptCrop(crop_)), outlineId(clipIndex), hasOutline(clipped) {
  textEnd = right;
  order = drawingIndex;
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
  typedef KOB::Rect<UnknownSpaceD> Crop;
  Crop crop = token.crop;
  const double u = crop.x, v = crop.y, w = crop.width, h = crop.height;
  switch (token.orientation.degrees) {
  case 90: crop = Crop::Make(v, 1 - (u + w), h, w); break;
  case 180: crop = Crop::Make(1 - (u + w), 1 - (v + h), w, h); break;
  case 270: crop = Crop::Make(1 - (v + h), u, h, w); break;
  default: break;
  }
  if (token.flip)
    crop.y = 1 - (crop.y + crop.height);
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
