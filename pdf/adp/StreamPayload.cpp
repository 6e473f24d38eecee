/*
 * Merges the entries of a typed object with those of its data part into one dictionary, replacing
 * the one in result.
 */
#include "pdf/adp/StreamPayload.h"

#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

void StreamPayload::WriteEntries(COS::Object& result, const COS::Object& members, const COS::ConstObjectPtr& original,
                                 const COS::ConstObjectPtr& asRead, bool dataChanged,
                                 const UnmodelledEntries& unmodelled) {
  COS::Dictionary entries;
  if (original && !dataChanged && asRead && members.IsEqual(*asRead)) {
    for (const COS::DicItem& item : original->dictionary)
      entries.Set(item.key, std::make_shared<COS::Object>(*item.value));
  } else {
    for (const COS::DicItem& item : members.dictionary)
      entries.Set(item.key, item.value);
  }
  // Set after the owner's entries so that the data part wins: /Filter then matches the bytes in
  // result. This must precede the move below, which overwrites the dictionary being read.
  for (const COS::DicItem& item : result.dictionary)
    entries.Set(item.key, std::make_shared<COS::Object>(*item.value));
  unmodelled.AppendTo(entries);
  result.dictionary = std::move(entries);
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
