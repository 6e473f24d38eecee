#include "pdf/dal/helpers/Fonts.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Array_KembrSysFonts.h"
#include "pdf/dal/helpers/FontCatalogueCache.h"
#include "pdf/dal/helpers/FontCollector.h"
#include "pdf/dal/helpers/FontTrueType.h"
#include "pdf/dal/helpers/FontType0.h"
#include "pdf/dal/helpers/FontType1.h"
#include "pdf/dal/helpers/FontType3.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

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

// fontconfig's scalable fonts that have a PostScript name, in its order,
// and the files and folders it read to list them.
FontCatalogueCache::Catalogue CollectCatalogue() {
  FontCatalogueCache::Catalogue catalogue;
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
  catalogue.watched = FontCatalogueCache::FontconfigInputs();
  std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(nullptr, pattern.get(), objects.get()));
  if (!fonts)
    return catalogue;
  for (int i = 0; i < fonts->nfont; ++i) {
    FcChar8* file = nullptr;
    FcChar8* name = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch || !file)
      continue;
    if (FcPatternGetString(fonts->fonts[i], FC_POSTSCRIPT_NAME, 0, &name) != FcResultMatch || !name || !*name)
      continue;
    catalogue.fonts.emplace_back(reinterpret_cast<const char*>(name), reinterpret_cast<const char*>(file));
  }
  return catalogue;
}

// The list sorted by name then path, without repeats.
Fonts::SystemFontList FromRaw(const FontCatalogueCache::RawList& raw) {
  Fonts::SystemFontList result;
  result.reserve(raw.size());
  // fontconfig hands out UTF-8 paths.
  for (const auto& font : raw)
    result.emplace_back(font.first, KOB::U8ToWStr(KOB::U8String(font.second.begin(), font.second.end())));
  std::sort(result.begin(), result.end());
  result.erase(std::unique(result.begin(), result.end()), result.end());
  return result;
}

} // namespace FontsDetail

Fonts::SystemFontList CollectInstalledFontsKept() {
  const FontCatalogueCache cache(FontCatalogueCache::DefaultFile("installed-fonts"),
                                 FontCatalogueCache::EnvironmentKey());
  return FontsDetail::FromRaw(cache.Get(FontsDetail::CollectCatalogue));
}

Fonts::Fonts() : m_library(std::make_shared<FreeType::Library>()), m_counter(std::make_shared<uint64_t>(0)) {
  m_cache.reserve(CacheSize);
}

Fonts::~Fonts() { m_cache.clear(); }

namespace FontsDetail {
std::atomic<uint64_t> mappings{0};
}

uint64_t Fonts::GetMappingCount() { return FontsDetail::mappings.load(); }

void Fonts::MapToInstalled(const ADP::Dictionary_FontPtr& font, std::string& name, std::wstring& path) {
  ++FontsDetail::mappings;
  try {
    FontCollector::GetInstance()->GetFontMapping(font, name, path);
  } catch (const KOB::Errors& errors) {
    // A missing substitute only matters to a font that embeds nothing; the
    // program is built without one and still decodes its text.
    if (!errors.IsLastError(ERR_MISSING_RESOURCE))
      throw;
    name.clear();
    path.clear();
  }
}

BasicFont::Ptr Fonts::CacheFont(const ADP::Dictionary_FontPtr& font) {
  for (const BasicFont::Ptr& program : m_cache)
    if (font && program->GetFontADP() == font)
      return program;
  if (m_cache.size() >= CacheSize) {
    // The least recently used program that nobody else holds.
    auto victim = m_cache.end();
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
      if (it->use_count() == 1 && (victim == m_cache.end() || (*it)->GetLastUse() < (*victim)->GetLastUse()))
        victim = it;
    if (victim != m_cache.end())
      m_cache.erase(victim);
  }
  if (!font)
    MUZ_THROW(ERR_WRONG_PARAM);
  for (const auto& failed : m_failed)
    if (failed.first == font)
      throw failed.second;
  BasicFont::Ptr program;
  try {
    program = Build(font);
  } catch (const KOB::Errors& errors) {
    if (m_failed.size() >= MaxFailed)
      m_failed.erase(m_failed.begin());
    m_failed.emplace_back(font, errors);
    throw;
  }
  m_cache.push_back(program);
  return program;
}

BasicFont::Ptr Fonts::Build(const ADP::Dictionary_FontPtr& font) {
  BasicFont::Ptr program;
  switch (font->SubtypeValue) {
  case ADP::Dictionary_Font::Type1:
  case ADP::Dictionary_Font::MMType1:
    program = std::make_shared<FontType1>(m_counter, m_cmaps, font, m_library, &Fonts::MapToInstalled);
    break;
  case ADP::Dictionary_Font::TrueType:
    program = std::make_shared<FontTrueType>(m_counter, m_cmaps, font, m_library, &Fonts::MapToInstalled);
    break;
  case ADP::Dictionary_Font::Type3:
    program = std::make_shared<FontType3>(m_counter, m_cmaps, font, m_library, &Fonts::MapToInstalled);
    break;
  case ADP::Dictionary_Font::Type0:
    program = std::make_shared<FontType0>(m_counter, m_cmaps, font, m_library, &Fonts::MapToInstalled);
    break;
  default: MUZ_THROW(ERR_INCONSISTENCY);
  }
  return program;
}

void Fonts::GetSystemFonts(SystemFontList& list) {
  static std::mutex mutex;
  static bool collected = false;
  static SystemFontList fonts;
  list.clear();
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (!collected) {
      fonts = CollectInstalledFontsKept();
      collected = true;
    }
  }
  for (const auto& font : fonts)
    ADP::Array_KembrSysFonts::RegisterOwnFontFile(font.second);
  list = fonts;
}

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
