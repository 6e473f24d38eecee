#pragma once
// One walk over a number text of digits, commas and points only (plain
// figures and grouped amounts): what the number test keeps while it reads
// such a text from its first figure to its last, a character at a time.
#include <string>

namespace Brevanteclor {
namespace WRT {

class PlainFigureWalk {
public:
  explicit PlainFigureWalk(bool europNumbers = false) : m_europ(europNumbers) {}

  // Takes the character at pos; false for one that is no digit, comma or
  // point (the walk's answer then does not apply to the text).
  bool Step(char16_t c, int pos) {
    if (c >= u'0' && c <= u'9') {
      ++m_digits;
    } else if (c == u'.') {
      if (m_europ) {
        m_group = true;
        m_lastGroupPos = pos;
      } else {
        if (m_decimal)
          m_result = 2;
        m_decimal = true;
        m_decimalPos = pos;
      }
    } else if (c == u',') {
      if (m_europ) {
        m_decimal = true;
        m_decimalPos = pos;
      } else {
        GroupComma(pos, m_group, m_lastGroupPos, m_result);
      }
    } else {
      return false;
    }
    return true;
  }

  // The answer for the text walked, whose last figure stands at last: 0 no
  // number, 1 a number, 2 irregular separators, 3 a number and the asterisk
  // after it.
  int Result(int last, bool asterisk) const {
    if ((m_digits > 15 && !m_decimal) || !m_digits)
      return 0;
    int result = m_result;
    if (!m_europ && m_lastGroupPos > 0 && (m_decimal ? m_decimalPos : last + 1) - m_lastGroupPos != 4)
      result = 2;
    return result == 1 && asterisk ? 3 : result;
  }

  // A thousands comma at pos: the first opens the groups, each later one must
  // stand four places after the one before.
  static void GroupComma(int pos, bool& group, int& lastGroupPos, int& result) {
    if (!group) {
      group = true;
      lastGroupPos = pos;
    } else if (pos - lastGroupPos == 4) {
      lastGroupPos = pos;
    } else {
      result = 2;
    }
  }

private:
  bool m_europ;
  bool m_decimal = false;
  bool m_group = false;
  int m_result = 1;
  int m_digits = 0;
  int m_decimalPos = -1;
  int m_lastGroupPos = -1;
};

} // namespace WRT
} // namespace Brevanteclor
