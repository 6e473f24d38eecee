#include "engine/tokens/BitmapToken.h"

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
    : Token(bitmap, rect_, static_cast<float>(rect_.x1), static_cast<float>(rect_.y2), static_cast<float>(rect_.x2),
            static_cast<float>(rect_.y1)),
      image(std::move(image_)), color(color_), orientation(orientation_), flip(flip_),
      crop(BitmapTokenDetail::KeptCrop(crop_)), hasOutline(hasOutline_), outlineId(outlineId_) {
  order = zOrder;
  empty = false;
}

void BitmapToken::Assign(const Token& other) {
  Token::Assign(other);
  const BitmapToken& source = other.AsBitmap();
  if (&source == this)
    return;
  image = source.image;
  color = source.color;
  orientation = source.orientation;
  flip = source.flip;
  crop = source.crop;
  hasOutline = source.hasOutline;
  outlineId = source.outlineId;
}

} // namespace WRT
} // namespace Brevanteclor
