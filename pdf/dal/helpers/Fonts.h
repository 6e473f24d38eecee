#pragma once
// The font services of one document: the FreeType library its font programs
// share, the document's CMaps, and a small cache of font programs, built on
// first use; a program asks the collector for the installed font that maps
// to its font only when it needs one (the collector is built on the first
// such ask, so a document whose fonts all embed their programs never builds
// it). Also the fonts installed on the machine, as the font collector
// (fontconfig) lists them: (PostScript name, font file path) pairs. Every
// path listed there is recorded as one this program chose itself, the only
// kind of font path the library opens (a path read from a document never is).
#include "common/Errors.h"
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/dal/helpers/BasicFont.h"
#include "pdf/dal/helpers/CMaps.h"
#include "pdf/freetype/Library.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

// One installed font file: its PostScript name split into words.
struct FontRecord {
  std::string name; // the words joined by single blanks
  std::vector<std::string> words;
  std::wstring path;
};

class Fonts {
public:
  typedef std::vector<std::pair<std::string, std::wstring>> SystemFontList;
  class FontCollector;

  // Programs beyond this number are evicted, least recently used first,
  // among those nobody else holds.
  static const size_t CacheSize = 10;

  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // The font program of font, built on first use ("MUZ::ERR_WRONG_PARAM" for
  // a null font, "MUZ::ERR_INCONSISTENCY" for an unknown Subtype).
  BasicFont::Ptr CacheFont(const ADP::Dictionary_FontPtr& font);
  size_t GetCacheCount() const { return m_cache.size(); }
  CMaps& GetCMaps() { return m_cmaps; }

  // Empties list and fills it with the installed scalable fonts that have a
  // PostScript name, sorted by name then path (fontconfig's own order varies
  // with its cache). The list is collected once per process, and kept in the
  // user's cache folder for the next while nothing fontconfig read changed
  // (FontCatalogueCache).
  void GetSystemFonts(SystemFontList& list);

  // The programs' mapping: the collector's substitute for font, nothing when
  // a shipped substitute is missing.
  static void MapToInstalled(const ADP::Dictionary_FontPtr& font, std::string& name, std::wstring& path);
  // How many mappings this process has asked for.
  static uint64_t GetMappingCount();

private:
  BasicFont::Ptr Build(const ADP::Dictionary_FontPtr& font);

  FreeType::Library::Ptr m_library;
  std::vector<BasicFont::Ptr> m_cache;
  // Fonts whose program could not be built, with the failure: a page that
  // shows a broken font many times pays for it once. Kept for the newest
  // MaxFailed fonts.
  std::vector<std::pair<ADP::Dictionary_FontPtr, KOB::Errors>> m_failed;
  static const size_t MaxFailed = 64;
  CMaps m_cmaps;
  BasicFont::UseCounter m_counter;
};

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
