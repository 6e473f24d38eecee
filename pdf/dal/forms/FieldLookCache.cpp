/*
 * Keeps fonts by default-appearance string and frame content by the values it is drawn from, for
 * one document state at a time. Lookups and stores pass the current change count, and a different
 * count empties both maps before they are used.
 */
#include "pdf/dal/forms/FieldLookCache.h"

#include "pdf/adp/content/Operators.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

FieldLookCache::FieldLookCache() = default;
FieldLookCache::~FieldLookCache() = default;

// Compares for inequality, not order, so a lower count also clears.
void FieldLookCache::Renew(uint64_t changeCount) {
  if (changeCount == m_changeCount)
    return;
  m_fonts.clear();
  m_frames.clear();
  m_changeCount = changeCount;
}

bool FieldLookCache::FindFont(uint64_t changeCount, const std::string& da, FieldFont& font) {
  Renew(changeCount);
  const auto found = m_fonts.find(da);
  if (found == m_fonts.end())
    return false;
  font = found->second;
  return true;
}

void FieldLookCache::KeepFont(uint64_t changeCount, const std::string& da, const FieldFont& font) {
  Renew(changeCount);
  // With 256 entries held, the next store empties the map first.
  if (m_fonts.size() >= MaxEntries)
    m_fonts.clear();
  m_fonts[da] = font;
}

FieldLookCache::FrameKey FieldLookCache::KeyOf(const FieldFrame& f) {
  // What the frame's content is made of: its box, border width and style,
  // colours and dashes (the widget's size and turn only through the box).
  return FrameKey(f.L, f.B, f.R, f.T, f.bw, f.style, f.bc, f.bg, f.dash);
}

const FieldLookCache::Frame* FieldLookCache::FindFrame(uint64_t changeCount, const FieldFrame& frame) {
  Renew(changeCount);
  const auto found = m_frames.find(KeyOf(frame));
  // The pointer lasts until the frame map is next cleared, so callers copy what they need
  // beforehand.
  return found == m_frames.end() ? nullptr : &found->second;
}

const FieldLookCache::Frame* FieldLookCache::KeepFrame(uint64_t changeCount, const FieldFrame& frame,
                                                       std::string content,
                                                       std::unique_ptr<ADP::Content::Operators> operators) {
  Renew(changeCount);
  if (m_frames.size() >= MaxEntries)
    m_frames.clear();
  // Storing an equal key again replaces both content and operators.
  Frame& kept = m_frames[KeyOf(frame)];
  kept.content = std::move(content);
  kept.operators = std::move(operators);
  return &kept;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
