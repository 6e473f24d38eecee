#pragma once
// The fonts installed on the machine, as the font collector (fontconfig)
// lists them: (PostScript name, font file path) pairs. Every path listed here
// is recorded as one this program chose itself, the only kind of font path
// the library opens (a path read from a document never is).
#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

class Fonts {
public:
  typedef std::vector<std::pair<std::string, std::wstring>> SystemFontList;

  // Empties list and fills it with the installed scalable fonts that have a
  // PostScript name, sorted by name then path (fontconfig's own order varies
  // with its cache). The list is collected once per object.
  void GetSystemFonts(SystemFontList& list);

private:
  bool m_collected = false;
  SystemFontList m_fonts;
};

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
