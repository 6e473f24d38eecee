#include "pdf/adp/Document.h"
#include "pdf/adp/KindTestReadsUnkept.h"

#include "common/Errors.h"
#include "common/ProgressReporter.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_DocumentInformation.h"
#include "pdf/adp/Dictionary_Signature.h"
#include "pdf/adp/DocumentSnapshot.h"
#include "pdf/adp/Module.h"
#include "pdf/adp/TypedWalker.h"
#include "pdf/adp/memory/Swapable.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/SigStatus.h"
#include "pdf/cos/TempStore.h"
#include "pdf/io/TempFile.h"

#include <algorithm>
#include <limits>
#include <new>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace DocumentDetail {
constexpr size_t npos = std::numeric_limits<size_t>::max();

// The values the typed document always opens and creates its COS document
// with: object streams cached, freed numbers reused when no other is left,
// at most 200 objects per object stream.
COS::Options MakeOptions() {
  COS::Options options;
  options.CacheObjStms = true;
  options.ReuseFreeObjNos = true;
  options.MaxObjStmObjects = 200;
  return options;
}

// Runs f and turns a raised error list (or a foreign exception) into the
// returned list.
template <typename Body> KOB::Errors Returned(Body body) {
  try {
    body();
  } catch (const KOB::Errors& errors) {
    return errors;
  } catch (const std::bad_alloc&) {
    return MUZ_ERRORS(ERR_NOT_ENOUGH_MEMORY);
  }
  return KOB::Errors();
}
} // namespace DocumentDetail

// ---- construction and destruction ----

Document::Document(size_t maxUndoSteps) : m_maxUndoSteps(maxUndoSteps) {
  try {
    m_swapStore = std::make_unique<COS::TempStore>();
    IO::Stream::Ptr file = std::make_shared<IO::TempFile>(L"adp", L"pdf");
    COS::PDFFormat format;
    format.Version = PDF_1_7;
    format.CRTStreams = true;
    format.FlateCRTStreams = true;
    m_cos = std::make_shared<COS::Document>(file, false, format, nullptr, COS::ObjID(), COS::ObjID(), std::string(),
                                            std::string(), maxUndoSteps, DocumentDetail::MakeOptions());
    FillTable(nullptr);
    // Last: a document that failed to register is not unregistered.
    RegisterDocument();
  } catch (...) {
    for (Memory::ObjRepPtr& entry : m_table)
      if (entry.GetRef())
        entry.GetRef()->Doc = nullptr;
    throw;
  }
}

Document::Document(IO::Stream::Ptr stream, COS::SecurityHandler::Ptr handler, size_t maxUndoSteps,
                   KOB::ProgressMonitor* monitor)
    : m_source(stream), m_openHandler(handler), m_saveHandler(handler), m_maxUndoSteps(maxUndoSteps) {
  if (!stream)
    MUZ_THROW(ERR_WRONG_PARAM);
  try {
    m_swapStore = std::make_unique<COS::TempStore>();
    m_cos =
        std::make_shared<COS::Document>(stream, false, handler, maxUndoSteps, DocumentDetail::MakeOptions(), monitor);
    FillTable(monitor);
    RegisterDocument();
  } catch (...) {
    for (Memory::ObjRepPtr& entry : m_table)
      if (entry.GetRef())
        entry.GetRef()->Doc = nullptr;
    throw;
  }
}

Document::~Document() {
  try {
    UnregisterDocument();
  } catch (...) {
  }
  // Objects first, while every record is alive: an object's destructor
  // releases the records of its members, which must not be gone yet.
  for (Memory::ObjRepPtr& entry : m_table) {
    Memory::SwapableRef* ref = entry.GetRef();
    if (ref && ref->Object) {
      Memory::Swapable* object = ref->Object;
      ref->Object = nullptr;
      try {
        delete object;
      } catch (...) {
      }
    }
  }
  try {
    m_info.ReleaseRef();
  } catch (...) {
  }
  try {
    m_root.ReleaseRef();
  } catch (...) {
  }
  try {
    m_redo.clear();
    m_undo.clear();
    m_saveHandler.reset();
    m_openHandler.reset();
    m_swapStore.reset();
    m_cos.reset();
    m_source.reset();
  } catch (...) {
  }
  // Records that handles outside the document still share survive it: they
  // lose their document, so that using them raises an error instead of
  // reaching freed memory.
  for (Memory::ObjRepPtr& entry : m_table)
    if (Memory::SwapableRef* ref = entry.GetRef())
      ref->Doc = nullptr;
  for (Memory::ObjRepPtr& entry : m_table)
    try {
      entry.ReleaseRef();
    } catch (...) {
    }
}

void Document::FillTable(KOB::ProgressMonitor* monitor) {
  std::vector<COS::ObjID> ids;
  m_cos->GetExistingIndirectObjects(ids, 0, 0);
  m_table.reserve(ids.size());
  m_noted.reserve(ids.size());
  // The numbers a file lists run from 1 up: the table by number is made
  // once for them (when they are that dense), in whatever order they come.
  COS::ObjNo highest = 0;
  for (const COS::ObjID& id : ids)
    highest = std::max(highest, id.number);
  if (highest < 2 * static_cast<uint64_t>(ids.size()) + 1024)
    m_byNumber.resize(static_cast<size_t>(highest) + 1);
  {
    KOB::ProgressReporter progress(monitor, 0, static_cast<int64_t>(ids.size()));
    int64_t done = 0;
    for (const COS::ObjID& id : ids) {
      AppendEntry(id);
      progress.SetProgress(++done);
    }
  }
  // The catalog and the information dictionary share their table records.
  const COS::ObjID root = m_cos->GetRootObjID();
  if (root.IsValid())
    m_root = Memory::SwapablePtr<Dictionary_Catalog>(GetObjectPtr(std::make_shared<const COS::Object>(root)));
  const COS::ObjID info = m_cos->GetInfoObjID();
  if (info.IsValid())
    m_info =
        Memory::SwapablePtr<Dictionary_DocumentInformation>(GetObjectPtr(std::make_shared<const COS::Object>(info)));
}

// ---- object table ----

size_t Document::FindEntry(const COS::ObjID& id) const {
  if (id.number < m_byNumber.size()) {
    const NumberSlot& slot = m_byNumber[static_cast<size_t>(id.number)];
    if (slot.entry != 0 && slot.generation == id.generation)
      return slot.entry - 1;
  }
  if (m_index.empty())
    return DocumentDetail::npos;
  auto found = m_index.find(id);
  return found == m_index.end() ? DocumentDetail::npos : found->second;
}

void Document::IndexEntry(const COS::ObjID& id, size_t entry) {
  // The table by number grows with the entries, never with a number alone:
  // a file naming object 4,000,000,000 gets a hash entry, not a table of
  // four billion slots.
  const uint64_t limit = std::max<uint64_t>(2 * static_cast<uint64_t>(m_table.size()) + 1024, m_byNumber.size());
  if (id.number < limit && entry < UINT32_MAX) {
    if (id.number >= m_byNumber.size())
      m_byNumber.resize(static_cast<size_t>(id.number) + 1);
    NumberSlot& slot = m_byNumber[static_cast<size_t>(id.number)];
    if (slot.entry == 0) {
      slot.entry = static_cast<uint32_t>(entry + 1);
      slot.generation = id.generation;
      return;
    }
  }
  m_index.emplace(id, entry);
}

Memory::ObjRepPtr Document::AppendEntry(const COS::ObjID& id) {
  // The record is made (and checked) before the table grows; the entry
  // takes the new handle's share.
  Memory::ObjRepPtr entry;
  static_cast<Memory::RefPtr&>(entry) = Memory::RefPtr(this, id);
  m_table.reserve(m_table.size() + 1);
  m_noted.reserve(m_table.size() + 1);
  IndexEntry(id, m_table.size());
  m_table.push_back(entry);
  m_noted.push_back(false);
  return entry;
}

void Document::AppendEntry(const Memory::ObjRepPtr& entry) {
  Memory::SwapableRef* ref = entry.GetRef();
  if (!ref || !ref->IsIndirect() || ref->Doc != this)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (FindEntry(ref->ID) != DocumentDetail::npos)
    MUZ_THROW(ERR_MM_INCONSISTENCY);
  m_table.reserve(m_table.size() + 1);
  m_noted.reserve(m_table.size() + 1);
  IndexEntry(ref->ID, m_table.size());
  m_table.push_back(entry);
  m_noted.push_back(false);
  if (ref->Object)
    NoteLoaded(m_table.size() - 1);
}

Memory::ObjRepPtr Document::GetObjectPtr(const COS::ObjID& id) const {
  const size_t entry = FindEntry(id);
  if (entry == DocumentDetail::npos)
    MUZ_THROW(ERR_MM_INCONSISTENCY);
  return m_table[entry];
}

Memory::ObjRepPtr Document::GetObjectPtr(const COS::ConstObjectPtr& reference) {
  if (!reference || reference->type != COS::Object::Type::Reference)
    return Memory::ObjRepPtr();
  const size_t entry = FindEntry(reference->id);
  if (entry != DocumentDetail::npos) {
    if (!m_table[entry].GetRef())
      MUZ_THROW(ERR_INCONSISTENCY);
    return m_table[entry];
  }
  // The object is not read: it need not exist in the file.
  return AppendEntry(reference->id);
}

// ---- loading and swapping ----

void Document::NoteLoaded(size_t entry) const {
  if (entry < m_noted.size() && !m_noted[entry]) {
    m_noted[entry] = true;
    m_loaded.push_back(entry);
  }
}

void Document::DropLoadedFromSwapStore() const {
  if (m_storeReads.empty())
    return;
  std::vector<COS::ObjID> reads;
  reads.swap(m_storeReads);
  for (const COS::ObjID& id : reads) {
    const size_t entry = FindEntry(id);
    if (entry == DocumentDetail::npos)
      continue;
    const Memory::SwapableRef* ref = m_table[entry].GetRef();
    // Built since: the state in memory is the current one. Not built (the
    // load failed) or swapped out again: the store holds the current state.
    if (ref && ref->Object && m_swapStore->FindEntry(id)) {
      try {
        m_swapStore->DeleteIndirectObject(id);
      } catch (const KOB::Errors&) {
        // An entry left over only costs space: the record's state in memory
        // wins, and the next swap replaces it.
      }
    }
  }
}

COS::ObjectPtr Document::LoadCOSObject(const COS::ObjID& id, bool fromSwapStore) {
  if (!id.IsValid())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!m_cos)
    MUZ_THROW(ERR_FILE_NOT_OPEN);
  DropLoadedFromSwapStore();
  if (!m_cos->HasIndirectObject(id))
    MUZ_THROW(ERR_PDF_STRUCTURE);
  // A changed object is read without taking it out of the store: it leaves
  // the store only once its typed object is built (DropLoadedFromSwapStore),
  // so a failed build never loses the only copy of a change.
  COS::ObjectPtr object;
  if (fromSwapStore) {
    object = m_swapStore->ReadIndirectObject(id, false);
  } else {
    // A stream's kept read is its skeleton: the load needs its data.
    object = FindKindTestRead(id);
    // While kind tests keep nothing, the read this load uses goes with it.
    if (object && KindTestReadsUnkept::Active()) {
      const auto found = m_kindTestReadIndex.find(id);
      m_kindTestWeight -= found->second->weight;
      m_kindTestReads.erase(found->second);
      m_kindTestReadIndex.erase(found);
    }
    if (!object || object->type == COS::Object::Type::Stream) {
      object = m_cos->ReadIndirectObjectOrDefault(id);
      // A record loaded before any kind test of it (a form's fields walked
      // before the page lists them as annotations) is tested on this read
      // later, not read from the file again.
      if (object && object->type != COS::Object::Type::Stream) {
        const size_t entry = FindEntry(id);
        const Memory::SwapableRef* ref = entry != DocumentDetail::npos ? m_table[entry].GetRef() : nullptr;
        if (entry == DocumentDetail::npos || (ref && !ref->Dirty))
          KeepKindTestRead(id, object);
      }
    }
  }
  if (!object)
    MUZ_THROW(ERR_INCONSISTENCY);
  if (object->type == COS::Object::Type::Stream) {
    // The record being loaded has no object yet, so the rule never picks it.
    m_incomingBytes = object->text.size();
    try {
      SwapOne();
    } catch (...) {
      m_incomingBytes = 0;
      throw;
    }
    m_incomingBytes = 0;
  }
  if (fromSwapStore)
    m_storeReads.push_back(id);
  const size_t entry = FindEntry(id);
  if (entry != DocumentDetail::npos)
    NoteLoaded(entry);
  return object;
}

COS::ObjectPtr Document::FindKindTestRead(const COS::ObjID& id) const {
  const auto found = m_kindTestReadIndex.find(id);
  if (found == m_kindTestReadIndex.end())
    return nullptr;
  m_kindTestReads.splice(m_kindTestReads.begin(), m_kindTestReads, found->second);
  return found->second->object;
}

void Document::KeepKindTestRead(const COS::ObjID& id, const COS::ObjectPtr& object) const {
  if (KindTestReadsUnkept::Active() || m_kindTestReadIndex.count(id))
    return;
  uint64_t budget = MaxKeptKindTestSize;
  if (!WeighKindTestRead(*object, budget))
    return;
  const uint64_t weight = MaxKeptKindTestSize - budget;
  while (!m_kindTestReads.empty() && m_kindTestWeight + weight > MaxKeptKindTestWeight) {
    m_kindTestWeight -= m_kindTestReads.back().weight;
    m_kindTestReadIndex.erase(m_kindTestReads.back().id);
    m_kindTestReads.pop_back();
  }
  m_kindTestReads.push_front(KindTestRead{id, object, weight});
  m_kindTestWeight += weight;
  m_kindTestReadIndex.emplace(id, m_kindTestReads.begin());
}

bool Document::WeighKindTestRead(const COS::Object& object, uint64_t& budget) {
  const uint64_t weight = 1 + object.text.size() / 64;
  if (weight > budget)
    return false;
  budget -= weight;
  for (const COS::ObjectPtr& element : object.array)
    if (element && !WeighKindTestRead(*element, budget))
      return false;
  for (const COS::DicItem& item : object.dictionary)
    if (item.value && !WeighKindTestRead(*item.value, budget))
      return false;
  return true;
}

void Document::ForgetKindTestReads() const {
  ++m_changeCount;
  m_kindTestReadIndex.clear();
  m_kindTestReads.clear();
  m_kindTestWeight = 0;
}

void Document::ReturnToSwapStore(const COS::ObjID& id, const COS::Object& object) {
  // Normally the state never left the store (see LoadCOSObject); writing it
  // again is needed only when it did.
  if (!m_swapStore->FindEntry(id))
    m_swapStore->WriteIndirectObject(id, object);
}

void Document::SwapOne() {
  DropLoadedFromSwapStore();
  // A changed object whose state cannot be written to the swap store stays
  // in memory (Swap writes before it deletes), and the error ends the rule.
  for (;;) {
    size_t count = 0;
    uint64_t bytes = 0;
    size_t candidate = DocumentDetail::npos;
    uint64_t candidateStamp = 0;
    size_t kept = 0;
    for (size_t i = 0; i < m_loaded.size(); ++i) {
      const size_t entry = m_loaded[i];
      const Memory::SwapableRef* ref = m_table[entry].GetRef();
      if (!ref)
        MUZ_THROW(ERR_MM_INCONSISTENCY);
      if (!ref->Object || ref->Object->GetSwappingPriority() != Memory::Swapable::Bulky) {
        m_noted[entry] = false;
        continue;
      }
      m_loaded[kept++] = entry;
      ++count;
      bytes += ref->Object->GetMemoryFootprint();
      if (ref->PinCount != 0)
        continue;
      // The least recently used; on equal stamps the entry nearer the front
      // of the table.
      if (candidate == DocumentDetail::npos || ref->TimeStamp < candidateStamp ||
          (ref->TimeStamp == candidateStamp && entry < candidate)) {
        candidate = entry;
        candidateStamp = ref->TimeStamp;
      }
    }
    m_loaded.resize(kept);
    if (count <= MaxLoadedBulkyObjects && bytes + m_incomingBytes <= m_bulkyByteBound)
      return;
    if (candidate == DocumentDetail::npos)
      return; // pinned objects stay, even above the bounds
    Swap(candidate);
  }
}

void Document::Swap(size_t entry) {
  if (entry >= m_table.size())
    MUZ_THROW(ERR_INCONSISTENCY);
  Memory::SwapableRef* ref = m_table[entry].GetRef();
  if (!ref || !ref->Object)
    MUZ_THROW(ERR_INCONSISTENCY);
  if (ref->Dirty) {
    // The change goes to the store before the object goes: a failed write
    // leaves the object in memory.
    const COS::ObjectPtr form = ref->Object->SaveSerialize();
    if (!form)
      MUZ_THROW(ERR_INCONSISTENCY);
    m_swapStore->WriteIndirectObject(ref->ID, *form);
  }
  Memory::Swapable* object = ref->Object;
  ref->Object = nullptr;
  delete object;
}

namespace DocumentUnloadDetail {
// Finds a direct member record held by anyone but its owner, at any depth of
// direct members (indirect ones are the document's own records and stay).
class SharedMemberFinder : public TypedWalker {
public:
  bool shared = false;
  void Reach(const Memory::SwapablePtrBase& pointer, const TypedOps& ops) override {
    if (shared || pointer.IsIndirect())
      return;
    const Memory::SwapableRef* ref = pointer.GetRef();
    if (!ref || ref->RefCount.load() != 1 || ref->PinCount != 0 || m_depth >= kMaxDepth) {
      shared = true;
      return;
    }
    if (ref->Object) {
      ++m_depth;
      ops.walk(*ref->Object, *this);
      --m_depth;
    }
  }

private:
  static constexpr int kMaxDepth = 64;
  int m_depth = 0;
};
} // namespace DocumentUnloadDetail

bool Document::Unload(const Memory::SwapablePtrBase& pointer) {
  Memory::SwapableRef* ref = pointer.GetRef();
  if (!ref || !ref->IsIndirect() || ref->Doc != this || !ref->Object || ref->Dirty || ref->PinCount != 0)
    return false;
  DocumentUnloadDetail::SharedMemberFinder finder;
  // An object whose members cannot all be shown stays: none may be missed.
  if (!WalkAnyTypedMembers(*ref->Object, finder) || finder.shared)
    return false;
  Memory::Swapable* object = ref->Object;
  ref->Object = nullptr;
  delete object;
  return true;
}

size_t Document::GetLoadedBulkyCount() const {
  size_t count = 0;
  for (const size_t entry : m_loaded) {
    const Memory::SwapableRef* ref = m_table[entry].GetRef();
    if (ref && ref->Object && ref->Object->GetSwappingPriority() == Memory::Swapable::Bulky)
      ++count;
  }
  return count;
}

uint64_t Document::GetLoadedBulkyBytes() const {
  uint64_t bytes = 0;
  for (const size_t entry : m_loaded) {
    const Memory::SwapableRef* ref = m_table[entry].GetRef();
    if (ref && ref->Object && ref->Object->GetSwappingPriority() == Memory::Swapable::Bulky)
      bytes += ref->Object->GetMemoryFootprint();
  }
  return bytes;
}

bool Document::IsInSwapStore(const COS::ObjID& id) const {
  DropLoadedFromSwapStore();
  return m_swapStore->FindEntry(id) != nullptr;
}

// ---- current COS form ----

COS::ObjectPtr Document::CurrentCOSForm(const COS::ObjID& id, FileForm form) const {
  if (!id.IsValid())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!m_cos)
    MUZ_THROW(ERR_FILE_NOT_OPEN);
  const size_t entry = FindEntry(id);
  if (entry != DocumentDetail::npos) {
    const Memory::SwapableRef* ref = m_table[entry].GetRef();
    if (!ref)
      MUZ_THROW(ERR_MM_GENERAL_FAILURE);
    if (ref->Dirty) {
      if (ref->Object) {
        COS::ObjectPtr form = ref->Object->SaveSerialize();
        if (!form)
          MUZ_THROW(ERR_INCONSISTENCY);
        return form;
      }
      // The object stays in the store: this is a look, not a load.
      if (m_swapStore->FindEntry(id))
        return m_swapStore->ReadIndirectObject(id, false);
      // A dirty record with no state of its own (a deleted object) reads as
      // the file has it.
    }
  }
  switch (form) {
  case FileForm::Skeleton: return m_cos->ReadIndirectObjectSkeletonOrDefault(id);
  case FileForm::Head: {
    // A stream comes as its skeleton, without its data; anything else is
    // read again in full, strings and all.
    COS::ObjectPtr skeleton = m_cos->ReadIndirectObjectSkeletonOrDefault(id);
    if (skeleton && skeleton->type == COS::Object::Type::Stream)
      return skeleton;
    break;
  }
  case FileForm::Full: break;
  }
  return m_cos->ReadIndirectObjectOrDefault(id);
}

COS::ObjectPtr Document::GetObject(const COS::ObjID& id) const { return GetCOSObject(id, true); }

COS::ObjectPtr Document::GetCOSObject(const COS::ObjID& id, bool decode) const {
  COS::ObjectPtr result = CurrentCOSForm(id, FileForm::Full);
  if (decode && result->type == COS::Object::Type::Stream)
    m_cos->DecodeIndirectObject(*result);
  return result;
}

KOB::Errors Document::GetCOSObject(const COS::Object& reference, COS::ObjectPtr& result) const {
  result.reset();
  if (reference.type != COS::Object::Type::Reference)
    return MUZ_ERRORS(ERR_WRONG_PARAM);
  KOB::Errors errors = DocumentDetail::Returned([&] { result = GetCOSObject(reference.id, true); });
  if (!errors.empty())
    result.reset();
  return errors;
}

KOB::Errors Document::GetCOSObjectSkeleton(const COS::ObjID& id, COS::ObjectPtr& result) const {
  result.reset();
  KOB::Errors errors = DocumentDetail::Returned([&] {
    const size_t entry = FindEntry(id);
    if (entry != DocumentDetail::npos && !m_table[entry].GetRef())
      MUZ_THROW(ERR_MM_INCONSISTENCY);
    result = CurrentCOSForm(id, FileForm::Skeleton);
  });
  if (!errors.empty())
    result.reset();
  return errors;
}

KOB::Errors Document::GetCOSObjectSkeleton(const COS::Object& reference, COS::ObjectPtr& result) const {
  result.reset();
  if (reference.type != COS::Object::Type::Reference)
    return MUZ_ERRORS(ERR_WRONG_PARAM);
  return GetCOSObjectSkeleton(reference.id, result);
}

KOB::Errors Document::GetCOSObjectUndecoded(const COS::Object& reference, COS::ObjectPtr& result) const {
  result.reset();
  if (reference.type != COS::Object::Type::Reference)
    return MUZ_ERRORS(ERR_WRONG_PARAM);
  KOB::Errors errors = DocumentDetail::Returned([&] { result = CurrentCOSForm(reference.id, FileForm::Full); });
  if (!errors.empty())
    result.reset();
  return errors;
}

Document::KindTestScope::KindTestScope(const Document& document) : m_document(document) {
  ++m_document.m_kindTestScopes;
}

Document::KindTestScope::~KindTestScope() {
  if (--m_document.m_kindTestScopes == 0) {
    m_document.m_kindTestObject.reset();
    m_document.m_kindTestID = COS::ObjID();
  }
}

COS::ConstObjectPtr Document::GetCOSObjectForKindTest(const COS::Object& reference) const {
  if (m_kindTestScopes > 0 && reference.type == COS::Object::Type::Reference && m_kindTestObject &&
      m_kindTestID == reference.id)
    return m_kindTestObject;
  // A stream's kind is in its dictionary: its data (megabytes for an image)
  // is not read for the test, and is read once when the object is loaded.
  // One read without stream data serves: anything but a stream comes as a
  // full read gives it, a stream as its skeleton.
  COS::ObjectPtr resolved;
  if (reference.type == COS::Object::Type::Reference) {
    bool unchanged = false;
    const KOB::Errors errors = DocumentDetail::Returned([&] {
      const size_t entry = FindEntry(reference.id);
      const Memory::SwapableRef* ref = entry != DocumentDetail::npos ? m_table[entry].GetRef() : nullptr;
      if (entry != DocumentDetail::npos && !ref)
        MUZ_THROW(ERR_MM_INCONSISTENCY);
      // A changed record's form is its own, never the file's: what was kept
      // of it from the file goes.
      unchanged = !ref || !ref->Dirty;
      if (!unchanged) {
        if (m_kindTestReadIndex.count(reference.id))
          ForgetKindTestReads();
      } else if ((resolved = FindKindTestRead(reference.id))) {
        return;
      }
      resolved = CurrentCOSForm(reference.id, FileForm::Head);
      if (unchanged && resolved)
        KeepKindTestRead(reference.id, resolved);
    });
    if (!errors.empty())
      resolved.reset();
  }
  if (!resolved) {
    if (!GetCOSObjectSkeleton(reference, resolved).empty() || !resolved ||
        resolved->type != COS::Object::Type::Stream) {
      if (!GetCOSObjectUndecoded(reference, resolved).empty())
        return nullptr;
    }
  }
  if (m_kindTestScopes > 0) {
    m_kindTestID = reference.id;
    m_kindTestObject = resolved;
  }
  return resolved;
}

void Document::DecodeStream(COS::Object& stream) const {
  if (stream.type != COS::Object::Type::Stream)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!m_cos)
    MUZ_THROW(ERR_FILE_NOT_OPEN);
  m_cos->DecodeIndirectObject(stream);
}

// ---- state ----

COS::PDFFormat Document::GetFormat() const {
  if (!m_cos)
    MUZ_THROW(ERR_FILE_NOT_OPEN);
  return m_cos->GetFormat();
}

void Document::GetID(std::string& first, std::string& second) const {
  if (!m_cos)
    MUZ_THROW(ERR_FILE_NOT_OPEN);
  m_cos->GetID(first, second);
}

bool Document::IsModified() const {
  if (!m_source)
    return true;
  if (m_cos && m_cos->IsModified())
    return true;
  for (const Memory::ObjRepPtr& entry : m_table)
    if (entry.GetRef() && entry.GetRef()->Dirty)
      return true;
  if (m_saveHandler != m_openHandler)
    return true;
  return m_fullSave;
}

bool Document::SetSecurityHandler(COS::SecurityHandler::Ptr handler) {
  const KindTestReadsForgotten forgotten(*this);
  if (handler == m_saveHandler)
    return false;
  m_saveHandler = std::move(handler);
  return true;
}

// ---- signatures ----

void Document::SigListCertificates(std::vector<std::tuple<std::wstring, std::wstring, std::string>>& list) const {
  if (!m_cos)
    MUZ_THROW(ERR_FILE_NOT_OPEN);
  m_cos->SigListCertificates(list);
}

KOB::Errors Document::SigCheckCert(const COS::SigCertSel& selection) const {
  if (!m_cos)
    return MUZ_ERRORS(ERR_FILE_NOT_OPEN);
  return DocumentDetail::Returned([&] { m_cos->SigCheckCertificate(selection); });
}

void Document::SetSignParams(const COS::ObjID& signature, const COS::SigCertSel& selection) {
  if (!m_cos)
    MUZ_THROW(ERR_FILE_NOT_OPEN);
  m_cos->SetSignParams(signature, selection);
}

COS::SigStatus Document::SigValidate(const Memory::SwapablePtr<Dictionary_Signature>& signature,
                                     KOB::ProgressMonitor* monitor) {
  if (signature.IsEmpty())
    return COS::SigStatus();
  if (!m_cos)
    MUZ_THROW(ERR_FILE_NOT_OPEN);
  const COS::ObjectPtr form = signature->SaveSerialize();
  if (!form)
    MUZ_THROW(ERR_INCONSISTENCY);
  COS::SigStatus status = m_cos->SigValidate(*form, monitor);
  // The document in memory is no longer the signed file.
  if (IsModified())
    status.CoversDocument = false;
  return status;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
