#include "pdf/dal/helpers/Fonts.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Array_KembrSysFonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

namespace FontsDetail {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

Fonts::SystemFontList Collect() {
  Fonts::SystemFontList result;
  if (!FcInit())
    MUZ_THROW(ERR_UNKNOWN, L"fontconfig");
  std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
  if (!pattern)
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
      FcObjectSetBuild(FC_FILE, FC_POSTSCRIPT_NAME, static_cast<char*>(nullptr)));
  if (!objects)
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY);
  std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(nullptr, pattern.get(), objects.get()));
  if (!fonts)
    return result;
  for (int i = 0; i < fonts->nfont; ++i) {
    FcChar8* file = nullptr;
    FcChar8* name = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch || !file)
      continue;
    if (FcPatternGetString(fonts->fonts[i], FC_POSTSCRIPT_NAME, 0, &name) != FcResultMatch || !name || !*name)
      continue;
    // fontconfig hands out UTF-8 paths.
    const std::string path(reinterpret_cast<const char*>(file));
    result.emplace_back(std::string(reinterpret_cast<const char*>(name)),
                        KOB::U8ToWStr(KOB::U8String(path.begin(), path.end())));
  }
  std::sort(result.begin(), result.end());
  result.erase(std::unique(result.begin(), result.end()), result.end());
  return result;
}

} // namespace FontsDetail

void Fonts::GetSystemFonts(SystemFontList& list) {
  list.clear();
  if (!m_collected) {
    m_fonts = FontsDetail::Collect();
    for (const auto& font : m_fonts)
      ADP::Array_KembrSysFonts::RegisterOwnFontFile(font.second);
    m_collected = true;
  }
  list = m_fonts;
}

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
