#pragma once
// The fonts installed on the system and shipped in the data folder's "Fonts",
// collected once per process, with fifteen standard family slots (Arial,
// Arial Narrow, Gill Sans Condensed, Times New Roman and Courier New with
// their styles, Liberation and DejaVu fonts as fallbacks), and the mapping
// of a document's font to the installed font that substitutes for it.
// The process's collector lists the installed fonts (fontconfig) and reads
// every shipped file when it is built, by the first document's font
// services; every document and thread shares it.
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/dal/helpers/Fonts.h"
#include "pdf/freetype/Library.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

class Fonts::FontCollector {
public:
  // Under a process-wide mutex: the collector, built and collected on the
  // first call. "MUZ::ERR_NOT_INITIALIZED" when no font is found; a failed
  // collector is not kept, and the next call tries again.
  static std::shared_ptr<FontCollector> GetInstance();

  // From installed fonts (PostScript name, path) and the font files of the
  // resource folders; exposed for tests.
  FontCollector(const std::vector<std::pair<std::string, std::wstring>>& installed,
                const std::vector<std::wstring>& resourceFonts);
  // The same, the installed fonts listed by installed when a lookup first
  // needs them.
  typedef std::function<std::vector<std::pair<std::string, std::wstring>>()> InstalledSource;
  FontCollector(InstalledSource installed, std::vector<std::wstring> resourceFonts);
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
  // The PostScript names of the resource folders' fonts kept in file
  // between processes (FontCatalogueCache), read again only for a file that
  // changed; before the first lookup. Without it every process opens each
  // of them with FreeType.
  void KeepShippedNames(std::string file);
  const std::vector<FontRecord>& GetRecords() const {
    CollectAll();
    return m_records;
  }
  const std::map<int32_t, FontRecord>& GetSlots() const {
    CollectAll();
    return m_slots;
  }

private:
  // The tests map bare names, without a document to hold a font dictionary.
  friend struct FontCollectorNameProbe;
  // GetFontMapping past the font dictionary: its base font name and flags,
  // and whether it is a Chinese, Japanese or Korean collection. A failure
  // is raised in the name of `place`, the entry the caller came in by.
  void MapName(std::string requested, uint32_t flags, std::string& name, std::wstring& path, bool cjk,
               const char* place) const;
  // IsExactMatch for a name already split into words (not empty).
  static bool MatchesWords(const FontRecord& record, const std::vector<std::string>& wanted, const char* ignore1,
                           const char* ignore2, const char* ignore3, const char* ignore4);
  static bool IsCJKCollection(const ADP::Dictionary_FontPtr& font);
  // The shipped substitute of a standard font (its PostScript name); only
  // its own file is read.
  bool FindStandard(const std::string& name, FontRecord& record) const;
  void CollectAll() const;
  // A shipped font file's record, read once (the caller holds m_readLock);
  // false when FreeType cannot read it or it has no PostScript name to split.
  const std::pair<bool, FontRecord>& ReadFontRecord(const std::wstring& path) const;
  // The PostScript name FreeType reads from a shipped file, empty when it
  // cannot (the caller holds m_readLock).
  std::string ShippedPostScriptName(const std::wstring& path) const;
  // The kept names of the shipped fonts into m_shippedNames (the caller
  // holds m_readLock).
  void LoadShippedNames() const;
  void FillSlots() const;
  bool Slot(int32_t slot, FontRecord& record) const;

  InstalledSource m_installed;
  std::vector<std::wstring> m_resourceFonts;
  mutable std::once_flag m_allCollected;
  mutable std::mutex m_readLock;
  mutable std::shared_ptr<FreeType::Library> m_library;
  mutable std::map<std::wstring, std::pair<bool, FontRecord>> m_read;
  std::string m_shippedNamesFile;
  mutable std::map<std::wstring, std::string> m_shippedNames;
  mutable std::vector<FontRecord> m_records;
  mutable std::map<int32_t, FontRecord> m_slots;
};

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
