/*
 * Holds COS entries outside the typed members from reading until saving, and lets modelled keys
 * win when both exist.
 */
#include "pdf/adp/UnmodelledEntries.h"

#include "pdf/cos/Object.h"

#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

void UnmodelledEntries::KeepAllBut(const COS::Dictionary& source, std::initializer_list<const char*> modelled) {
  for (const COS::DicItem& item : source) {
    bool isModelled = false;
    for (const char* key : modelled)
      if (item.key == key) {
        isModelled = true;
        break;
      }
    // An entry without a value is dropped, so AppendTo can dereference each kept value.
    if (!isModelled && item.value)
      m_entries.Set(item.key, item.value);
  }
}

void UnmodelledEntries::Keep(const std::string& key, const COS::ObjectPtr& value) {
  if (value)
    m_entries.Set(key, value);
}

void UnmodelledEntries::Forget(const std::string& key) {
  m_entries.Erase(key);
}

// Call it after the typed members are written, since keys already in target are skipped.
void UnmodelledEntries::AppendTo(COS::Dictionary& target) const {
  for (const COS::DicItem& item : m_entries)
    if (!target.Contains(item.key))
      target.Set(item.key, std::make_shared<COS::Object>(*item.value));
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
