#include "pdf/dal/ObjectReferences.h"

#include "common/Errors.h"
#include "pdf/adp/Document.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"

#include <map>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace ObjectReferencesDetail {

// Adds the candidates that object refers to (iteratively: no recursion on
// deep structures).
void CollectReferences(const COS::ConstObjectPtr& object, const std::set<COS::ObjNo>& candidates,
                       std::set<COS::ObjNo>& found) {
  std::vector<const COS::Object*> pending{object.get()};
  while (!pending.empty()) {
    const COS::Object* current = pending.back();
    pending.pop_back();
    if (!current)
      continue;
    switch (current->type) {
    case COS::Object::Type::Reference:
      if (candidates.count(current->id.number))
        found.insert(current->id.number);
      break;
    case COS::Object::Type::Array:
      for (const COS::ObjectPtr& item : current->array)
        pending.push_back(item.get());
      break;
    case COS::Object::Type::Dictionary:
    case COS::Object::Type::Stream:
      for (uint64_t i = 0; i < current->dictionary.Size(); ++i)
        pending.push_back(current->dictionary[i].value.get());
      break;
    default: break;
    }
  }
}

} // namespace ObjectReferencesDetail

std::set<COS::ObjNo> FindUnreferenced(const ADP::Document& document, const std::set<COS::ObjNo>& candidates) {
  if (candidates.empty())
    return candidates;
  const COS::Document& cos = document.GetCOSDocument();
  std::set<COS::ObjNo> referencedOutside;
  std::map<COS::ObjNo, std::set<COS::ObjNo>> edges; // among the candidates
  if (candidates.count(cos.GetRootObjID().number))
    referencedOutside.insert(cos.GetRootObjID().number);
  if (candidates.count(cos.GetInfoObjID().number))
    referencedOutside.insert(cos.GetInfoObjID().number);
  {
    std::vector<COS::ObjID> ids;
    cos.GetExistingIndirectObjects(ids, 0, 0);
    for (const COS::ObjID& id : ids) {
      COS::ObjectPtr object;
      const KOB::Errors errors = document.GetCOSObjectSkeleton(id, object);
      if (!errors.empty() || !object) {
        if (!candidates.count(id.number))
          return std::set<COS::ObjNo>(); // unreadable: keep everything
        continue;
      }
      std::set<COS::ObjNo> found;
      ObjectReferencesDetail::CollectReferences(object, candidates, found);
      found.erase(id.number);
      if (candidates.count(id.number))
        edges[id.number] = found;
      else
        referencedOutside.insert(found.begin(), found.end());
    }
  }
  // A candidate that stays keeps what it refers to.
  std::vector<COS::ObjNo> kept(referencedOutside.begin(), referencedOutside.end());
  while (!kept.empty()) {
    const COS::ObjNo number = kept.back();
    kept.pop_back();
    for (const COS::ObjNo target : edges[number])
      if (referencedOutside.insert(target).second)
        kept.push_back(target);
  }
  std::set<COS::ObjNo> result;
  for (const COS::ObjNo number : candidates)
    if (!referencedOutside.count(number))
      result.insert(number);
  return result;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
