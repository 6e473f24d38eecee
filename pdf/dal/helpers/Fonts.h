#pragma once
// The font services of one document: the FreeType library its font programs
// share, the document's CMaps, the counter that stamps each program's last
// use, a small cache of font programs built on first use, and the
// process-wide collection of installed fonts that chooses each program's
// substitute font.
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

class Fonts {
public:
  class FontCollector;
  // One installed font file: its PostScript name split into words.
  struct FontRecord {
    std::string name; // the words joined by single blanks
    std::vector<std::string> words;
    std::wstring path;
  };

  // Builds the process-wide collector on the first call; its failure ends
  // the construction.
  Fonts();
  virtual ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // The font program of font, built on first use ("MUZ::ERR_WRONG_PARAM" for
  // a null font, "MUZ::ERR_INCONSISTENCY" for an unknown Subtype). Beyond ten
  // programs the least recently used one that nobody else holds makes room.
  BasicFont::Ptr CacheFont(ADP::Dictionary_FontPtr font);

  // The collector's installed fonts: (name, font file path), in its order.
  void GetSystemFonts(std::vector<std::pair<std::string, std::wstring>>& fonts);

private:
  FreeType::Library::Ptr m_library;
  std::vector<BasicFont::Ptr> m_cache;
  std::shared_ptr<FontCollector> m_collector;
  CMaps m_cmaps;
  BasicFont::UseCounter m_counter;
};

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
