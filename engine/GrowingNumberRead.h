#pragma once
// Whether a text that grows at its end reads as a number (IsNumber with a
// trailing sign allowed), asked again and again as it grows: what was read
// stays read, so a long number costs one walk, not one per figure added.
#include "engine/PlainFigureWalk.h"

#include <cstddef>
#include <string>

namespace Brevanteclor {
namespace WRT {

class GrowingNumberRead {
public:
  // Forgets what was read: due at every change of the text other than
  // characters added at its end.
  void Reset() { *this = GrowingNumberRead(); }
  // IsNumber(text, true, 0, europNumbers), where text is the text of the last
  // call (or of the last Reset) with characters added at its end.
  bool IsNumber(const std::u16string& text, bool europNumbers);

private:
  size_t m_read = 0;
  // The first and the last character other than a blank (-1 while none).
  int m_start = -1;
  int m_last = -1;
  bool m_europ = false;
  // A blank after the first figure, with no other character since.
  bool m_blankAfter = false;
  // Every character from the first to the last is a digit, comma or point.
  bool m_plain = true;
  // A character no number holds: the text is none however it grows.
  bool m_dead = false;
  PlainFigureWalk m_walk;
};

} // namespace WRT
} // namespace Brevanteclor
