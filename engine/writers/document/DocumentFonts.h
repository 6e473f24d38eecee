#pragma once
// The fonts a document writer has used, numbered in the order of first use
// so that the numbers depend on the text alone, never on which page the
// drawer finished first: the in-memory copy and the file are the same.
#include "engine/tokens/TextToken.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class FontTrackers;

class DocumentFonts {
public:
  struct Entry {
    std::wstring family;
    // The font's own name (a style may show only there: "Arial-BoldItalic").
    std::wstring name;
    double size = 12;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    int32_t color = 0; // 0xRRGGBB
  };

  explicit DocumentFonts(std::shared_ptr<FontTrackers> trackers);
  // The 0-based number of the font, given on its first use (at the size
  // scale gives it: a font of a page scaled as a whole is an entry of its
  // own).
  size_t Use(FontID font);
  // The factor the sizes of the fonts used from now on take (the page's
  // DocPage::scale; 1 unless a page was scaled).
  void SetScale(double scale) { m_scale = std::isfinite(scale) && scale > 0 ? scale : 1; }
  const std::vector<Entry>& GetEntries() const { return m_entries; }
  // The distinct family names in order of first use, and the family's number.
  const std::vector<std::wstring>& GetFamilies() const { return m_families; }
  size_t FamilyOf(size_t entry) const { return m_familyOf[entry]; }
  // Takes the style words off the end of the entry's family into its bold
  // and italic, which the font's own name may set as well.
  static void SplitStyle(Entry& entry);

private:
  std::shared_ptr<FontTrackers> m_trackers;
  // By font and scale (millionths).
  std::map<std::pair<FontID, long long>, size_t> m_numbers;
  double m_scale = 1;
  std::vector<Entry> m_entries;
  std::vector<std::wstring> m_families;
  std::vector<size_t> m_familyOf;
};

} // namespace WRT
} // namespace Brevanteclor
