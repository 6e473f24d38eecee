// Copying objects, and everything they reference, from another typed document
// into this one (pages copied between documents). Every copied object gets a
// new number here, and the references inside the copies are rewritten to the
// copies' numbers.
//
// The transfer reads everything it needs from the source first, under the
// source's lock, into a private staging store; a source object that cannot
// be read fails the transfer with an error naming it, before this document
// has changed at all. Only then are numbers allocated and the copies placed,
// dirty, into the swap store: they are built as typed objects on first use
// and written by the next save. Streams travel with their filters and bytes.
#include "common/ProgressReporter.h"
#include "pdf/Raise.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/memory/Swapable.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/TempStore.h"

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Document::TransferSteps {
public:
  typedef std::unordered_set<COS::ObjID, COS::ObjID::Hasher> IDSet;
  typedef std::unordered_map<COS::ObjID, COS::ObjID, COS::ObjID::Hasher> IDMap;

  // Containers nested deeper than this are refused rather than walked.
  static constexpr unsigned MaxDepth = 512;

  // What the read phase found: the source objects to copy, in the order of
  // first sighting, with their COS forms in the staging store.
  struct Gathered {
    IDSet Excluded;
    IDSet Seen;
    std::vector<COS::ObjID> Order;
    std::deque<COS::ObjID> Pending;
    // The kept references of each form read, in element order (as the file
    // has them: a stream's /Length reference among them).
    std::unordered_map<COS::ObjID, std::vector<COS::ObjID>, COS::ObjID::Hasher> Refs;
  };

  static bool IsContainer(const COS::Object& object) {
    return object.type == COS::Object::Type::Array || object.type == COS::Object::Type::Dictionary ||
           object.type == COS::Object::Type::Stream;
  }

  // A reference the copy keeps (and follows); false for excluded objects and
  // for objects the source does not hold, whose references become null.
  static bool Kept(const Document& source, const IDSet& excluded, const COS::ObjID& id) {
    return !excluded.count(id) && source.m_cos->HasIndirectObject(id);
  }

  // Notes the objects a COS form references that are still to be copied.
  static void Collect(const Document& source, Gathered& gathered, const COS::Object& object,
                      std::vector<COS::ObjID>& refs, unsigned depth) {
    if (depth > MaxDepth)
      MUZ_THROW(ERR_PDF_SYNTAX);
    auto visit = [&](const COS::ObjectPtr& element) {
      if (!element)
        MUZ_THROW(ERR_INCONSISTENCY);
      if (element->type == COS::Object::Type::Reference) {
        if (!Kept(source, gathered.Excluded, element->id))
          return;
        refs.push_back(element->id);
        if (gathered.Seen.insert(element->id).second)
          gathered.Pending.push_back(element->id);
      } else if (IsContainer(*element)) {
        Collect(source, gathered, *element, refs, depth + 1);
      }
    };
    if (object.type == COS::Object::Type::Reference) {
      // A bare reference as an indirect object's value is legal PDF.
      COS::ObjectPtr self = std::make_shared<COS::Object>(object);
      visit(self);
    } else if (object.type == COS::Object::Type::Array) {
      for (uint64_t i = 0; i < object.array.Size(); ++i)
        visit(object.array[i]);
    } else if (object.type == COS::Object::Type::Dictionary || object.type == COS::Object::Type::Stream) {
      for (const COS::DicItem& item : object.dictionary)
        visit(item.value);
    }
  }

  // Rewrites the references inside a copied COS form, in place: to the
  // copy's number, or to null for excluded and dangling ones. Every kept
  // reference was gathered, so its number is mapped already.
  static void EnumAndMapObjIDs(const Document& source, const IDSet& excluded, const IDMap& map, COS::Object& object,
                               unsigned depth) {
    if (depth > MaxDepth)
      MUZ_THROW(ERR_PDF_SYNTAX);
    auto visit = [&](COS::Object& element) {
      if (element.type == COS::Object::Type::Reference) {
        if (!Kept(source, excluded, element.id)) {
          element.MakeNull();
          return;
        }
        auto found = map.find(element.id);
        if (found == map.end())
          MUZ_THROW(ERR_INCONSISTENCY);
        element.id = found->second;
      } else if (IsContainer(element)) {
        EnumAndMapObjIDs(source, excluded, map, element, depth + 1);
      }
    };
    if (object.type == COS::Object::Type::Reference) {
      visit(object);
    } else if (object.type == COS::Object::Type::Array) {
      for (uint64_t i = 0; i < object.array.Size(); ++i) {
        if (!object.array[i])
          MUZ_THROW(ERR_INCONSISTENCY);
        visit(*object.array[i]);
      }
    } else if (object.type == COS::Object::Type::Dictionary || object.type == COS::Object::Type::Stream) {
      for (const COS::DicItem& item : object.dictionary) {
        if (!item.value)
          MUZ_THROW(ERR_INCONSISTENCY);
        visit(*item.value);
      }
    }
  }

  // The number of a source object's copy, allocated on first sight.
  static COS::ObjID MapObjID(Document& target, IDMap& map, const COS::ObjID& id) {
    if (!id.IsValid())
      MUZ_THROW(ERR_WRONG_PARAM);
    auto found = map.find(id);
    if (found != map.end())
      return found->second;
    const COS::ObjID copy = target.AddNewObjID();
    map.emplace(id, copy);
    return copy;
  }

  // The source object's current form, stream data as stored. An object that
  // cannot be read adds its errors (and its number) to failures.
  static COS::ObjectPtr ReadSource(const Document& source, const COS::ObjID& id, KOB::Errors& failures) {
    COS::ObjectPtr form;
    KOB::Errors errors = source.GetCOSObjectUndecoded(COS::Object(id), form);
    if (errors.empty() && form)
      return form;
    for (const KOB::Error& error : errors)
      failures.push_back(error);
    failures.Add(KOB::ErrorCode(GetErrorName(ERR_PDF_OBJECT_DAMAGED)), __PRETTY_FUNCTION__, __LINE__,
                 static_cast<uint64_t>(id.number), static_cast<uint32_t>(id.generation));
    return nullptr;
  }
};

COS::ObjID Document::AddNewObjID() {
  const KindTestReadsForgotten forgotten(*this);
  if (!m_cos)
    MUZ_THROW(ERR_FILE_NOT_OPEN);
  const COS::ObjID id = m_cos->NewObjID();
  const Memory::ObjRepPtr entry = AppendEntry(id);
  BackupObject(entry.GetRef(), Added);
  return id;
}

void Document::TransferObjs(const Document& source, const std::vector<Memory::SwapablePtr<Memory::Swapable>>& excluded,
                            const std::vector<Memory::SwapablePtr<Memory::Swapable>>& objects,
                            std::vector<Memory::ObjRepPtr>& copies, KOB::ProgressMonitor* monitor) {
  typedef TransferSteps Steps;
  const KindTestReadsForgotten forgotten(*this);
  if (objects.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!source.m_cos || !m_cos || !m_swapStore)
    MUZ_THROW(ERR_FILE_NOT_OPEN);
  KOB::ProgressReporter progress(monitor, 0, 3);
  progress.SetEnabled(false);

  // Phase 1: read everything from the source, under its lock.
  Steps::Gathered gathered;
  std::unique_ptr<COS::TempStore> staging(new COS::TempStore());
  std::vector<COS::ObjectPtr> directForms(objects.size());
  std::vector<std::vector<COS::ObjID>> directRefs(objects.size());
  {
    std::unique_lock<std::recursive_mutex> sourceLock;
    if (source.m_lock)
      sourceLock = std::unique_lock<std::recursive_mutex>(*source.m_lock);
    for (const Memory::SwapablePtr<Memory::Swapable>& pointer : excluded)
      if (!pointer.IsEmpty() && pointer.IsIndirect())
        gathered.Excluded.insert(pointer.GetObjID());
    ++progress;

    KOB::Errors failures;
    for (size_t k = 0; k < objects.size(); ++k) {
      const Memory::SwapablePtr<Memory::Swapable>& pointer = objects[k];
      if (pointer.IsEmpty())
        MUZ_THROW(ERR_MM_GENERAL_FAILURE);
      if (!pointer.IsIndirect()) {
        const Memory::SwapableRef* record = pointer.GetRef();
        if (!record->Object)
          MUZ_THROW(ERR_MM_GENERAL_FAILURE);
        directForms[k] = record->Object->SaveSerialize();
        if (!directForms[k])
          MUZ_THROW(ERR_INCONSISTENCY);
        Steps::Collect(source, gathered, *directForms[k], directRefs[k], 0);
        continue;
      }
      const COS::ObjID id = pointer.GetObjID();
      if (gathered.Seen.insert(id).second)
        gathered.Pending.push_back(id);
    }
    // Listed objects first (in their order), then what they reference.
    while (!gathered.Pending.empty()) {
      const COS::ObjID id = gathered.Pending.front();
      gathered.Pending.pop_front();
      gathered.Order.push_back(id);
      COS::ObjectPtr form = Steps::ReadSource(source, id, failures);
      if (!form)
        continue;
      Steps::Collect(source, gathered, *form, gathered.Refs[id], 0);
      staging->WriteIndirectObject(id, *form);
    }
    if (!failures.empty())
      throw failures;
  }
  ++progress;

  // Phase 2: numbers for the copies, each source object's at its first
  // sighting: the listed objects in their order, each after the objects its
  // own form references, then what those reference in turn.
  Steps::IDMap map;
  map.reserve(gathered.Order.size());
  Steps::IDSet listed;
  for (const Memory::SwapablePtr<Memory::Swapable>& pointer : objects)
    if (pointer.IsIndirect())
      listed.insert(pointer.GetObjID());
  Steps::IDSet queued;
  std::deque<COS::ObjID> pending;
  // Numbers for what a form references, at first sight; the objects not
  // listed are queued once for their own references.
  auto mapReferences = [&](const std::vector<COS::ObjID>& refs) {
    for (const COS::ObjID& ref : refs) {
      Steps::MapObjID(*this, map, ref);
      if (!listed.count(ref) && queued.insert(ref).second)
        pending.push_back(ref);
    }
  };
  std::vector<COS::ObjID> copyIDs(objects.size());
  {
    KOB::ProgressReporter listedProgress(monitor, 0, static_cast<int64_t>(objects.size()));
    listedProgress.SetEnabled(false);
    for (size_t k = 0; k < objects.size(); ++k) {
      if (directForms[k]) {
        mapReferences(directRefs[k]);
        copyIDs[k] = AddNewObjID();
      } else {
        const COS::ObjID id = objects[k].GetObjID();
        mapReferences(gathered.Refs[id]);
        copyIDs[k] = Steps::MapObjID(*this, map, id);
      }
      listedProgress.SetProgress(static_cast<int64_t>(k + 1));
    }
  }
  while (!pending.empty()) {
    const COS::ObjID id = pending.front();
    pending.pop_front();
    mapReferences(gathered.Refs[id]);
  }

  auto place = [&](const COS::ObjID& copy, COS::Object& form) {
    Steps::EnumAndMapObjIDs(source, gathered.Excluded, map, form, 0);
    const Memory::ObjRepPtr entry = GetObjectPtr(copy);
    m_swapStore->WriteIndirectObject(copy, form);
    entry.GetRef()->Dirty = true;
  };
  for (const COS::ObjID& id : gathered.Order) {
    COS::ObjectPtr form = staging->ReadIndirectObject(id, true);
    place(map.at(id), *form);
  }
  for (size_t k = 0; k < objects.size(); ++k)
    if (directForms[k])
      place(copyIDs[k], *directForms[k]);

  std::vector<Memory::ObjRepPtr> result;
  result.reserve(objects.size());
  for (size_t k = 0; k < objects.size(); ++k)
    result.push_back(GetObjectPtr(copyIDs[k]));
  if (result.size() != objects.size())
    MUZ_THROW(ERR_INCONSISTENCY);
  copies.swap(result);
  ++progress;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
