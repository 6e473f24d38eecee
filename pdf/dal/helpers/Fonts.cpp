/*
 * Builds font programs on demand and keeps a small cache of them for one document. CacheFont looks
 * the dictionary up, makes room if needed, asks the collector for the mapped name and path, and
 * then constructs the class that fits the Subtype. The programs built here share one library, one
 * set of CMaps and one use counter, so their last-use stamps can be compared when one has to go.
 */
#include "pdf/dal/helpers/Fonts.h"

#include "pdf/Raise.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/helpers/FontCollector.h"
#include "pdf/dal/helpers/FontTrueType.h"
#include "pdf/dal/helpers/FontType0.h"
#include "pdf/dal/helpers/FontType1.h"
#include "pdf/dal/helpers/FontType3.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

namespace FontsDetail {
// Programs beyond this number are evicted, least recently used first, among
// those nobody else holds.
const size_t kCacheEntries = 10;
} // namespace FontsDetail

Fonts::Fonts()
    : m_library(std::make_shared<FreeType::Library>()), m_collector(FontCollector::GetInstance()),
      m_counter(std::make_shared<uint64_t>(0)) {
  m_cache.reserve(FontsDetail::kCacheEntries);
}

Fonts::~Fonts() {}

BasicFont::Ptr Fonts::CacheFont(ADP::Dictionary_FontPtr font) {
  for (const BasicFont::Ptr& program : m_cache)
    if (font && program->GetFontADP() == font)
      return program;
  if (m_cache.size() >= FontsDetail::kCacheEntries) {
    // The least recently used program that nobody else holds; of equal
    // stamps the earlier one.
    auto victim = m_cache.end();
    // A use count of 1 means that the cache holds the only reference. Stamps 7, 3, 3 on unheld
    // programs evict the first 3; if every program is held, nothing goes and the cache grows past
    // ten.
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
      if (it->use_count() == 1 && (victim == m_cache.end() || (*it)->GetLastUse() < (*victim)->GetLastUse()))
        victim = it;
    if (victim != m_cache.end())
      m_cache.erase(victim);
  }
  std::string name;
  std::wstring path;
  m_collector->GetFontMapping(font, name, path);
  BasicFont::Ptr program;
  ADP::Memory::AutoLockPtr pin(font);
  switch (font->SubtypeValue) {
  case ADP::Dictionary_Font::Type1:
  case ADP::Dictionary_Font::MMType1:
    program = std::make_shared<FontType1>(m_counter, m_cmaps, font, m_library, name, path);
    break;
  case ADP::Dictionary_Font::TrueType:
    program = std::make_shared<FontTrueType>(m_counter, m_cmaps, font, m_library, name, path);
    break;
  case ADP::Dictionary_Font::Type3:
    program = std::make_shared<FontType3>(m_counter, m_cmaps, font, m_library, name, path);
    break;
  case ADP::Dictionary_Font::Type0:
    program = std::make_shared<FontType0>(m_counter, m_cmaps, font, m_library, name, path);
    break;
  default: MUZ_THROW(ERR_INCONSISTENCY);
  }
  // Reached only if the constructor did not throw, so a failed font leaves no entry and is built
  // anew on the next request.
  m_cache.push_back(program);
  return program;
}

void Fonts::GetSystemFonts(std::vector<std::pair<std::string, std::wstring>>& fonts) {
  m_collector->GetSystemFonts(fonts);
}

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
