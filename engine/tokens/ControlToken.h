#pragma once
// A token of kind control: a form field of the page (0 button, 1 text field,
// 2 choice field) with its flags, its radio group and its texts.
#include "engine/tokens/Token.h"

#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class ControlToken : public Token {
public:
  ControlToken(const KOB::Rect<Space>& box, int drawingIndex, int controlKind, int style, int index,
               const std::vector<std::wstring>& texts);
  ControlToken(const ControlToken& other) = default;
  void Assign(const Token& other) override;

  int controlKind;
  int flags;
  int group;
  std::vector<std::wstring> texts;
};

} // namespace WRT
} // namespace Brevanteclor
