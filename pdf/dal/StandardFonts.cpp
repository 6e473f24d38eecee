/*
 * Looks up the standard fonts in one constant table, by enum value, PostScript name or short name.
 * The three public functions differ only in the test they hand to Find, which walks the table and
 * has ToInfo copy the first matching row.
 */
#include "pdf/dal/StandardFonts.h"

#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace StandardFontsDetail {

struct Row {
  // ToInfo copies the columns by name, so the field order here matters only for the initialisers
  // of Rows.
  StandardFont font;
  const char* postScriptName; // null closes the table
  const char* shortName;
  const char* encoding;
};

// Short names can differ in case alone: "HeBo" is Helvetica-Bold and "HeBO" is
// Helvetica-BoldOblique, so a look-up must not fold case. The last row repeats the Times Roman
// value only to fill the column; its null name ends every walk before that value is compared.
const Row Rows[] = {{StandardFontTimesRoman, "Times-Roman", "TiRo", "WinAnsiEncoding"},
                    {StandardFontTimesBold, "Times-Bold", "TiBo", "WinAnsiEncoding"},
                    {StandardFontTimesItalic, "Times-Italic", "TiIt", "WinAnsiEncoding"},
                    {StandardFontTimesBoldItalic, "Times-BoldItalic", "TiBI", "WinAnsiEncoding"},
                    {StandardFontHelvetica, "Helvetica", "Helv", "WinAnsiEncoding"},
                    {StandardFontHelveticaBold, "Helvetica-Bold", "HeBo", "WinAnsiEncoding"},
                    {StandardFontHelveticaOblique, "Helvetica-Oblique", "HeOb", "WinAnsiEncoding"},
                    {StandardFontHelveticaBoldOblique, "Helvetica-BoldOblique", "HeBO", "WinAnsiEncoding"},
                    {StandardFontCourier, "Courier", "Cour", "WinAnsiEncoding"},
                    {StandardFontCourierBold, "Courier-Bold", "CoBo", "WinAnsiEncoding"},
                    {StandardFontCourierOblique, "Courier-Oblique", "CoOb", "WinAnsiEncoding"},
                    {StandardFontCourierBoldOblique, "Courier-BoldOblique", "CoBO", "WinAnsiEncoding"},
                    {StandardFontSymbol, "Symbol", "Symb", ""},
                    {StandardFontZapfDingbats, "ZapfDingbats", "ZaDb", ""},
                    {StandardFontTimesRoman, nullptr, nullptr, nullptr}};

// Needs a real row: building a std::string from the null pointers of the closing row would be
// undefined behaviour.
StandardFontInfo ToInfo(const Row& row) {
  StandardFontInfo info;
  info.encoding = row.encoding;
  info.shortName = row.shortName;
  info.postScriptName = row.postScriptName;
  info.font = row.font;
  return info;
}

template <class Match> StandardFontInfo Find(Match match) {
  // The null test runs before match, so the name comparisons never see a null pointer. A new row
  // must go above the closing one, or it is never reached.
  for (const Row* row = Rows; row->postScriptName; ++row)
    if (match(*row))
      return ToInfo(*row);
  return StandardFontInfo();
}

} // namespace StandardFontsDetail

StandardFontInfo GetStandardFontInfo(StandardFont font) {
  return StandardFontsDetail::Find([font](const StandardFontsDetail::Row& row) { return row.font == font; });
}

StandardFontInfo GetStandardFontInfo(const std::string& postScriptName) {
  return StandardFontsDetail::Find(
      [&postScriptName](const StandardFontsDetail::Row& row) { return postScriptName == row.postScriptName; });
}

StandardFontInfo GetStandardFontInfoByShortName(const std::string& shortName) {
  return StandardFontsDetail::Find(
      [&shortName](const StandardFontsDetail::Row& row) { return shortName == row.shortName; });
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
