/*
 * Builds a form field's token from its box and copies one token over another, adding the field's
 * own values to what Token holds.
 */
#include "engine/tokens/ControlToken.h"

namespace Brevanteclor {
namespace WRT {

ControlToken::ControlToken(const KOB::Rect<Space>& box, int drawingIndex, int controlKind_, int style, int index,
                           const std::vector<std::wstring>& texts_)
    : Token(Control, RectAlt(box), static_cast<float>(box.x), static_cast<float>(box.y + box.height),
            static_cast<float>(box.x + box.width), static_cast<float>(box.y)),
      controlKind(controlKind_), flags(style), group(index), texts(texts_) {
  textEnd = right;
  order = drawingIndex;
  empty = false;
}

// The Token part is copied first, then other is read through AsControl, so the source has to be a
// control token too.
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
