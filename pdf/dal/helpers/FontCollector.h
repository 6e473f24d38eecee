#pragma once
// The fonts installed on the system and shipped in the data folder's "Fonts",
// collected once per process, with fifteen standard family slots (Arial,
// Arial Narrow, Gill Sans Condensed, Times New Roman and Courier New with
// their styles, Liberation and DejaVu fonts as fallbacks), and the mapping
// of a document's font to the installed font that substitutes for it.
// Read-only once built: every document and thread shares it.
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/dal/helpers/Fonts.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

class Fonts::FontCollector {
public:
  // Under a process-wide mutex: the collector, built on the first call. A
  // machine without fonts gives an empty collection, never a failure: a
  // document always opens.
  static std::shared_ptr<const FontCollector> GetInstance();

  // From installed fonts (PostScript name, path) and the font files of the
  // resource folders; exposed for tests.
  FontCollector(const SystemFontList& installed, const std::vector<std::wstring>& resourceFonts);

  // The installed font substituting for font: its record name and path
  // (both empty when nothing is installed). "MUZ::ERR_WRONG_PARAM" for a null
  // font. ZapfDingbats fonts get the shipped "Fonts/ZAPFDING.TTF".
  void GetFontMapping(const ADP::Dictionary_FontPtr& font, std::string& name, std::wstring& path) const;
  // The same for a base font name and descriptor flags.
  void MapName(std::string requested, uint32_t flags, std::string& name, std::wstring& path) const;

  // Whether record is the font called name, allowing for ignorable words
  // (null for none). "MUZ::ERR_WRONG_PARAM" for an empty name.
  static bool IsExactMatch(const FontRecord& record, const std::string& name, const char* ignore1, const char* ignore2,
                           const char* ignore3, const char* ignore4);
  // Splits a PostScript name into words (or, when record.name is set, that
  // name at blanks); true when the record has a word.
  static bool SplitName(FontRecord& record, const std::string& postScriptName);

  void GetSystemFonts(SystemFontList& fonts) const;
  const std::vector<FontRecord>& GetRecords() const { return m_records; }
  const std::map<int32_t, FontRecord>& GetSlots() const { return m_slots; }

private:
  void FillSlots();
  bool Slot(int32_t slot, FontRecord& record) const;

  std::vector<FontRecord> m_records;
  std::map<int32_t, FontRecord> m_slots;
  // The shipped substitutes of the 14 standard fonts, by PostScript name.
  std::map<std::string, FontRecord> m_standard;
};

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
