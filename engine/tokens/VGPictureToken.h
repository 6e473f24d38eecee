#pragma once
// A token of kind vector picture: a painted path kept as a picture, its
// points in drawing space with their commands, and its two colours.
#include "engine/tokens/Token.h"

#include <vector>

namespace Brevanteclor {
namespace WRT {

class VGPictureToken : public Token {
public:
  struct Vertex {
    double x = 0, y = 0;
    unsigned command = 0;
  };
  VGPictureToken(const RectAlt& box, int zOrder, std::vector<Vertex> path, uint32_t strokeColor, uint32_t fillColor);
  VGPictureToken(const VGPictureToken& other) = default;
  void Assign(const Token& other) override;
  RectAlt GetRect() const override { return rect; }

  std::vector<Vertex> path;
  uint32_t strokeColor;
  uint32_t fillColor;
};

} // namespace WRT
} // namespace Brevanteclor
