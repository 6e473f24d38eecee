#include "pdf/dal/SystemFonts.h"

#include "pdf/Raise.h"
#include "pdf/adp/Array_KembrSysFonts.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/dal/Core.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace SystemFontsDetail {

// The entry of font, or null. For a change the list (or the catalog that
// holds it directly) is marked first, so the change is saved and undone.
ADP::Array_KembrSysFonts::Item* FindEntry(Core& core, const ADP::Dictionary_FontPtr& font, bool forChange) {
  if (!font)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (font.IsDirect())
    return nullptr;
  // Copies share the records: changes through them reach the document.
  ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> catalog = core.GetCatalog();
  if (!catalog || !catalog->KembrSysFonts)
    return nullptr;
  ADP::Array_KembrSysFontsPtr list = catalog->KembrSysFonts;
  size_t index = 0;
  {
    const auto& fonts = list->fonts;
    for (; index < fonts.size(); ++index)
      if (fonts[index].font == font)
        break;
    if (index == fonts.size())
      return nullptr;
  }
  if (forChange) {
    if (list.IsIndirect())
      list.MarkModified();
    else
      catalog.MarkModified();
  }
  return &list->fonts[index];
}

} // namespace SystemFontsDetail

int64_t GetSysFontRefCount(Core& core, const ADP::Dictionary_FontPtr& font) {
  const ADP::Array_KembrSysFonts::Item* entry = SystemFontsDetail::FindEntry(core, font, false);
  if (!entry)
    return -1;
  return entry->refCount < 0 ? 0 : entry->refCount;
}

int64_t IncSysFontRefCount(Core& core, const ADP::Dictionary_FontPtr& font) {
  ADP::Array_KembrSysFonts::Item* entry = SystemFontsDetail::FindEntry(core, font, true);
  if (!entry)
    return -1;
  entry->refCount = entry->refCount < 0 ? 1 : entry->refCount + 1;
  return entry->refCount;
}

int64_t DecSysFontRefCount(Core& core, const ADP::Dictionary_FontPtr& font) {
  ADP::Array_KembrSysFonts::Item* entry = SystemFontsDetail::FindEntry(core, font, true);
  if (!entry)
    return -1;
  entry->refCount = entry->refCount <= 0 ? 0 : entry->refCount - 1;
  return entry->refCount;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
