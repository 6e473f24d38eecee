/*
 * Looks up standard font names in the library's table and builds the name-to-font map by counting
 * through the enum from Times Roman to Zapf Dingbats, which therefore has to stay contiguous.
 */
#include "app/Wrappers/PdfStdFont.h"

namespace Brevanteclor {
namespace Vyk {

QString PdfStdFont::GetName() const {
  return QString::fromStdString(MUZ::DAL::GetStandardFontInfo(m_font).postScriptName);
}

QMap<QString, PdfStdFont::ConstPtr> GetStandardFontsMap() {
  QMap<QString, PdfStdFont::ConstPtr> fonts;
  for (int number = MUZ::DAL::StandardFontTimesRoman; number <= MUZ::DAL::StandardFontZapfDingbats; ++number) {
    auto font = std::make_shared<const PdfStdFont>(static_cast<MUZ::DAL::StandardFont>(number));
    fonts.insert(font->GetName(), font);
  }
  return fonts;
}

} // namespace Vyk
} // namespace Brevanteclor
