#include "engine/tokens/VGPictureToken.h"

namespace Brevanteclor {
namespace WRT {

VGPictureToken::VGPictureToken(const RectAlt& box, int zOrder, std::vector<Vertex> path_, uint32_t strokeColor_,
                               uint32_t fillColor_)
    : Token(vectorPicture, box, static_cast<float>(box.x1), static_cast<float>(box.y2), static_cast<float>(box.x2),
            static_cast<float>(box.y1)),
      path(std::move(path_)), strokeColor(strokeColor_), fillColor(fillColor_) {
  order = zOrder;
  empty = false;
}

void VGPictureToken::Assign(const Token& other) {
  Token::Assign(other);
  const VGPictureToken& source = other.AsVGPicture();
  if (&source == this)
    return;
  path = source.path;
  strokeColor = source.strokeColor;
  fillColor = source.fillColor;
}

} // namespace WRT
} // namespace Brevanteclor
