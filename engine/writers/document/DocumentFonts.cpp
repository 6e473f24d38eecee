#include "engine/writers/document/DocumentFonts.h"

#include "common/Errors.h"
#include "engine/fonts/FontTracker.h"
#include "engine/fonts/FontTrackers.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace DocumentFontsDetail {

bool EndsWithWord(const std::wstring& text, const std::wstring& word) {
  return text.size() > word.size() + 1 && text.compare(text.size() - word.size(), word.size(), word) == 0 &&
         text[text.size() - word.size() - 1] == L' ';
}

} // namespace DocumentFontsDetail

void DocumentFonts::SplitStyle(Entry& entry) {
  using DocumentFontsDetail::EndsWithWord;
  // The face's trailing style words ("Liberation Serif Bold Italic") leave
  // the family: a reader finds no family of the whole name and shows a
  // regular face, where the family and the run's bold and italic show the
  // styled one.
  for (bool again = true; again;) {
    again = false;
    for (const wchar_t* word : {L"Bold", L"Italic", L"Oblique", L"Regular"}) {
      if (!EndsWithWord(entry.family, word))
        continue;
      const std::wstring w(word);
      if (w == L"Bold")
        entry.bold = true;
      else if (w == L"Italic" || w == L"Oblique")
        entry.italic = true;
      entry.family.erase(entry.family.size() - w.size() - 1);
      again = true;
    }
  }
  // The font's own name may be the only one to hold the style
  // ("Arial-BoldItalicMT", "Times New Roman,Bold").
  const size_t cut = entry.name.find_last_of(L"-,");
  if (cut != std::wstring::npos) {
    const std::wstring style = entry.name.substr(cut + 1);
    if (style.find(L"Bold") != std::wstring::npos)
      entry.bold = true;
    if (style.find(L"Italic") != std::wstring::npos || style.find(L"Oblique") != std::wstring::npos)
      entry.italic = true;
  }
}

DocumentFonts::DocumentFonts(std::shared_ptr<FontTrackers> trackers) : m_trackers(std::move(trackers)) {}

size_t DocumentFonts::Use(FontID font) {
  const std::pair<FontID, long long> key(font, std::llround(m_scale * 1e6));
  const auto found = m_numbers.find(key);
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
    const double size = tracker->GetSize() * m_scale;
    // Sizes are clamped to what word processors take (1 to 1638 points).
    entry.size = std::isfinite(size) ? std::min(1638.0, std::max(1.0, size)) : 12;
    entry.bold = tracker->IsBold();
    entry.italic = tracker->IsItalic();
    entry.underline = tracker->IsUnderline();
    entry.strikeOut = tracker->IsStrikeOut();
    entry.color = tracker->GetColor() & 0xFFFFFF;
    SplitStyle(entry);
  } else {
    entry.size = std::max(1.0, entry.size * m_scale);
  }
  if (entry.family.empty())
    entry.family = L"Times New Roman";
  auto family = std::find(m_families.begin(), m_families.end(), entry.family);
  if (family == m_families.end())
    family = m_families.insert(m_families.end(), entry.family);
  m_familyOf.push_back(static_cast<size_t>(family - m_families.begin()));
  m_entries.push_back(entry);
  m_numbers[key] = m_entries.size() - 1;
  return m_entries.size() - 1;
}

} // namespace WRT
} // namespace Brevanteclor
