#pragma once
// The fonts installed on the system and shipped in the data folder's "Fonts",
// collected once per process, with fifteen standard family slots (Arial,
// Arial Narrow, Gill Sans Condensed, Times New Roman and Courier New with
// their styles, Liberation and DejaVu fonts as fallbacks), and the mapping
// of a document's font to the installed font that substitutes for it.
// The process's collector walks the system font folders and the resource
// folders' "Fonts" when it is built, by the first document's font services;
// every document and thread shares it.
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/dal/helpers/Fonts.h"
#include "pdf/freetype/Library.h"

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
  // collector whose construction fails is not kept, and the next call tries
  // again.
  static std::shared_ptr<FontCollector> GetInstance();

  // Walks the system font folders and the resource folders' "Fonts", and
  // fills the standard family slots. "MUZ::ERR_RESOURCE_DAMAGED" for a
  // resource font that cannot be read, "MUZ::ERR_NOT_INITIALIZED" when no
  // font is found.
  FontCollector();
  FontCollector(const FontCollector&) = delete;
  FontCollector& operator=(const FontCollector&) = delete;

  // The installed font substituting for font: its record name and path
  // (both empty when nothing is installed). "MUZ::ERR_WRONG_PARAM" for a null
  // font. ZapfDingbats fonts get the shipped "Fonts/ZAPFDING.TTF", Type 0
  // fonts of the Adobe GB1, CNS1, Japan1 and Korea1 collections the shipped
  // "Fonts/DroidSansFallbackFull.ttf" (when it is there).
  void GetFontMapping(ADP::Dictionary_FontPtr font, std::string& name, std::wstring& path) const;

  // Whether record is the font called name, allowing for ignorable words
  // (null for none). "MUZ::ERR_WRONG_PARAM" for an empty name.
  static bool IsExactMatch(const FontRecord& record, const std::string& name, const char* ignore1, const char* ignore2,
                           const char* ignore3, const char* ignore4);
  // Splits a PostScript name into words (or, when record.name is set, that
  // name at blanks); true when the record has a word.
  static bool SplitName(FontRecord& record, const std::string& postScriptName);

  void GetSystemFonts(std::vector<std::pair<std::string, std::wstring>>& fonts) const;
  // One font file's record (path, PostScript name split into words) read
  // with the collector's FreeType library; false when the file cannot be
  // read as a font or has no PostScript name. Used while the collector is
  // built.
  bool ReadFontRecord(const std::wstring& path, FontRecord& record) const;
  const std::vector<FontRecord>& GetRecords() const { return m_records; }
  const std::map<int32_t, FontRecord>& GetSlots() const { return m_slots; }

private:
  // The tests build collections of their own fonts and map bare names,
  // without a document to hold a font dictionary.
  friend struct FontCollectorNameProbe;
  // The construction past the folder walks: records of installed fonts
  // already named (PostScript name, path), then the given resource font
  // files read as the walk reads them.
  FontCollector(const std::vector<std::pair<std::string, std::wstring>>& named,
                const std::vector<std::wstring>& resourceFonts);
  // Appends a resource font's record; "MUZ::ERR_RESOURCE_DAMAGED" when it
  // cannot be read.
  void AddResourceFont(const std::wstring& path);
  // The steps after the walks: Gothic fonts left out, an empty collection
  // refused, the slots filled, the FreeType library released.
  void Finish();
  // GetFontMapping past the font dictionary: its base font name and flags,
  // and whether it is a Chinese, Japanese or Korean collection. A failure
  // is raised in the name of `place`, the entry the caller came in by.
  void MapName(std::string requested, uint32_t flags, std::string& name, std::wstring& path, bool cjk,
               const char* place) const;
  // IsExactMatch for a name already split into words (not empty).
  static bool MatchesWords(const FontRecord& record, const std::vector<std::string>& wanted, const char* ignore1,
                           const char* ignore2, const char* ignore3, const char* ignore4);
  static bool IsCJKCollection(const ADP::Dictionary_FontPtr& font);
  // The shipped substitute of a standard font (its PostScript name): the
  // last record whose file is named after it.
  bool FindStandard(const std::string& name, FontRecord& record) const;
  void FillSlots();
  bool Slot(int32_t slot, FontRecord& record) const;

  std::vector<FontRecord> m_records;
  std::map<int32_t, FontRecord> m_slots;
  std::shared_ptr<FreeType::Library> m_library;
};

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
