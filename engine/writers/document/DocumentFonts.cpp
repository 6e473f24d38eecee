#include "engine/writers/document/DocumentFonts.h"

#include "common/Errors.h"
#include "engine/fonts/FontTracker.h"
#include "engine/fonts/FontTrackers.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

DocumentFonts::DocumentFonts(std::shared_ptr<FontTrackers> trackers) : m_trackers(std::move(trackers)) {}

size_t DocumentFonts::Use(FontID font) {
  const auto found = m_numbers.find(font);
  if (found != m_numbers.end())
    return found->second;
  Entry entry;
  std::shared_ptr<FontTracker> tracker;
  try {
    tracker = m_trackers && font >= 2 ? m_trackers->Get(font) : nullptr;
  } catch (const KOB::Errors&) {
    tracker = nullptr;
  }
  if (tracker) {
    entry.family = tracker->GetFaceName().empty() ? tracker->GetName() : tracker->GetFaceName();
    entry.name = tracker->GetName();
    const double size = tracker->GetSize();
    // Sizes are clamped to what word processors take (1 to 1638 points).
    entry.size = std::isfinite(size) ? std::min(1638.0, std::max(1.0, size)) : 12;
    entry.bold = tracker->IsBold();
    entry.italic = tracker->IsItalic();
    entry.underline = (tracker->GetStyle() & FontTracker::underline) != 0;
    entry.strikeOut = (tracker->GetStyle() & FontTracker::strikeOut) != 0;
    entry.color = tracker->GetColor() & 0xFFFFFF;
  }
  if (entry.family.empty())
    entry.family = L"Times New Roman";
  auto family = std::find(m_families.begin(), m_families.end(), entry.family);
  if (family == m_families.end())
    family = m_families.insert(m_families.end(), entry.family);
  m_familyOf.push_back(static_cast<size_t>(family - m_families.begin()));
  m_entries.push_back(entry);
  m_numbers[font] = m_entries.size() - 1;
  return m_entries.size() - 1;
}

} // namespace WRT
} // namespace Brevanteclor
