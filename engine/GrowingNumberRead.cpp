/*
 * Each call reads only the characters past m_read and feeds them to m_walk while the text stays
 * plain. The verdict then comes from that walk, or from the full WRT::IsNumber once the text has
 * left the plain form.
 */
#include "engine/GrowingNumberRead.h"

#include "engine/NumberRecognition.h"

namespace Brevanteclor {
namespace WRT {

bool GrowingNumberRead::IsNumber(const std::u16string& text, bool europNumbers) {
  // A changed text of the same or greater length is not noticed here, so the caller must Reset.
  if (text.size() < m_read || europNumbers != m_europ) {
    Reset();
    m_europ = europNumbers;
    m_walk = PlainFigureWalk(europNumbers);
  }
  const int size = static_cast<int>(text.size());
  for (int pos = static_cast<int>(m_read); pos < size; ++pos) {
    const char16_t c = text[pos];
    if (c == u' ') {
      m_blankAfter = m_start >= 0;
      continue;
    }
    const bool digit = c >= u'0' && c <= u'9';
    if (!(digit || c == u'-' || c == 0x00AD || c == u'%' || c == u',' || c == u'.' || c == u'(' || c == u')' ||
          IsCurrencySymbol(c)))
      m_dead = true;
    if (m_start < 0)
      m_start = pos;
    else if (m_blankAfter)
      m_plain = false;
    m_blankAfter = false;
    m_last = pos;
    if (m_plain && !m_walk.Step(c, pos))
      m_plain = false;
  }
  m_read = text.size();
  if (m_dead || m_start < 0)
    return false;
  // A leading zero before further figures is no number (a code, a date).
  const int remain = m_last - m_start + 1;
  const auto isDigit = [&](int i) { return text[i] >= u'0' && text[i] <= u'9'; };
  // "05" and "012" end here, while "0.5" goes on.
  if (remain >= 2 && text[m_start] == u'0' && isDigit(m_start + 1) && (remain == 2 || isDigit(m_start + 2)))
    return false;
  if (!m_plain)
    return WRT::IsNumber(text, true, 0, europNumbers);
  return m_walk.Result(m_last, false) == 1;
}

} // namespace WRT
} // namespace Brevanteclor
