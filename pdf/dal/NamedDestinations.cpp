#include "pdf/dal/NamedDestinations.h"

#include "pdf/Raise.h"
#include "pdf/adp/Destination.h"
#include "pdf/adp/Dictionary2.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_Destination.h"
#include "pdf/adp/Dictionary_Name.h"
#include "pdf/dal/NameTrees.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace NamedDestinationsDetail {

void Check(const Core::Ptr& core, const std::string& name) {
  if (!core || name.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
}

ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> CatalogOf(const Core::Ptr& core) {
  ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> catalog = core->GetCatalog();
  if (catalog.IsEmpty())
    MUZ_THROW(ERR_INCONSISTENCY);
  return catalog;
}

bool FindInDictionary(const Core::Ptr& core, const std::string& name, ADP::Memory::SwapablePtr<ADP::Destination>& found) {
  found = ADP::Memory::SwapablePtr<ADP::Destination>();
  auto dests = CatalogOf(core)->Dests;
  if (dests.IsEmpty())
    return false;
  ADP::Memory::AutoLockPtr pin(dests);
  const auto explicitOne = dests->items1.find(name);
  if (explicitOne != dests->items1.end()) {
    found = explicitOne->second;
    return true;
  }
  const auto dictionary = dests->items2.find(name);
  if (dictionary != dests->items2.end()) {
    if (!dictionary->second.IsEmpty())
      found = dictionary->second->D;
    return true;
  }
  return false;
}

ADP::Memory::SwapablePtr<ADP::Destination> FromDictionary(const Core::Ptr& core, const std::string& name) {
  ADP::Memory::SwapablePtr<ADP::Destination> found;
  if (!FindInDictionary(core, name, found))
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  return found;
}

bool FindInTree(const ADP::Memory::SwapablePtr<ADP::Dictionary_Name>& names, const std::string& name,
                ADP::Memory::SwapablePtr<ADP::Destination>& found) {
  found = ADP::Memory::SwapablePtr<ADP::Destination>();
  ADP::Memory::AutoLockPtr pin(names);
  const ADP::Dictionary_Name::DestsNode::Item item = Tree2GetRecursive(name, names->Dests);
  if (!item.Value1.IsEmpty())
    found = item.Value1;
  else if (!item.Value2.IsEmpty())
    found = item.Value2->D;
  else
    return false;
  return true;
}

ADP::Memory::SwapablePtr<ADP::Destination> FromTree(const ADP::Memory::SwapablePtr<ADP::Dictionary_Name>& names,
                                                    const std::string& name) {
  ADP::Memory::SwapablePtr<ADP::Destination> found;
  if (!FindInTree(names, name, found))
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  return found;
}

} // namespace NamedDestinationsDetail

ADP::Memory::SwapablePtr<ADP::Destination> NameTreeGetDestADPName(Core::Ptr core, const std::string& name) {
  NamedDestinationsDetail::Check(core, name);
  return NamedDestinationsDetail::FromDictionary(core, name);
}

ADP::Memory::SwapablePtr<ADP::Destination> NameTreeGetDestADPStr(Core::Ptr core, const std::string& name) {
  NamedDestinationsDetail::Check(core, name);
  const ADP::Memory::SwapablePtr<ADP::Dictionary_Name> names = NamedDestinationsDetail::CatalogOf(core)->Names;
  if (names.IsEmpty() || names->Dests.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  return NamedDestinationsDetail::FromTree(names, name);
}

ADP::Memory::SwapablePtr<ADP::Destination> NameTreeGetDestADP(Core::Ptr core, const std::string& name) {
  NamedDestinationsDetail::Check(core, name);
  const auto catalog = NamedDestinationsDetail::CatalogOf(core);
  const ADP::Memory::SwapablePtr<ADP::Dictionary_Name> names = catalog->Names;
  if (!names.IsEmpty() && !names->Dests.IsEmpty())
    return NamedDestinationsDetail::FromTree(names, name);
  if (!catalog->Dests.IsEmpty())
    return NamedDestinationsDetail::FromDictionary(core, name);
  MUZ_THROW(ERR_OBJECT_NOT_FOUND);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
