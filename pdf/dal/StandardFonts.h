#pragma once
// The fourteen standard Type 1 fonts, used without embedding: one constant
// table of PostScript name, short resource name and encoding, and its
// look-ups. A document keeps at most one font dictionary per standard font
// (Core::AddStdFontResADP) so that every user shares it.
#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

enum StandardFont : int32_t {
  StandardFontTimesRoman = 0,
  StandardFontTimesBold = 1,
  StandardFontTimesItalic = 2,
  StandardFontTimesBoldItalic = 3,
  StandardFontHelvetica = 4,
  StandardFontHelveticaBold = 5,
  StandardFontHelveticaOblique = 6,
  StandardFontHelveticaBoldOblique = 7,
  StandardFontCourier = 8,
  StandardFontCourierBold = 9,
  StandardFontCourierOblique = 10,
  StandardFontCourierBoldOblique = 11,
  StandardFontSymbol = 12,
  StandardFontZapfDingbats = 13
};

// A row of the table. A failed look-up has all three texts empty and value
// 0: test the PostScript name, never the value.
struct StandardFontInfo {
  std::string encoding; // empty for Symbol and ZapfDingbats
  std::string shortName;
  std::string postScriptName;
  StandardFont font = StandardFontTimesRoman;
};

// The row of font; the failed record for a value outside 0 to 13.
StandardFontInfo GetStandardFontInfo(StandardFont font);
// The first row whose PostScript name is name (exact, case-sensitive).
StandardFontInfo GetStandardFontInfo(const std::string& postScriptName);
// The first row whose short resource name ("Helv") is name (exact).
StandardFontInfo GetStandardFontInfoByShortName(const std::string& shortName);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
