#include "engine/tokens/ControlToken.h"

namespace Brevanteclor {
namespace WRT {

ControlToken::ControlToken(const RectAlt& rect_, int zOrder, int controlKind_, int flags_, int group_,
                           const std::vector<std::wstring>& texts_)
    : Token(Control, rect_, static_cast<float>(rect_.x1), static_cast<float>(rect_.y2), static_cast<float>(rect_.x2),
            static_cast<float>(rect_.y1)),
      controlKind(controlKind_), flags(flags_), group(group_), texts(texts_) {
  textEnd = right;
  order = zOrder;
  empty = false;
}

void ControlToken::Assign(const Token& other) {
  Token::Assign(other);
  const ControlToken& source = other.AsControl();
  controlKind = source.controlKind;
  flags = source.flags;
  group = source.group;
  texts = source.texts;
}

} // namespace WRT
} // namespace Brevanteclor
