// The cross-reference table of a document and the small operations the object
// model calls on it. Opening, reading, saving and the rest live in the other
// Document*.cpp files.
#include "pdf/cos/Document.h"

#include "pdf/Base.h"
#include "pdf/Raise.h"
#include "pdf/cos/Library.h"
#include "pdf/cos/sig/Signing.h"
#include "pdf/io/TempFile.h"

#include <algorithm>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace DocumentTableDetail {

const char* const kVersionTexts[8] = {"1.0", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7"};
constexpr size_t npos = static_cast<size_t>(-1);

} // namespace DocumentTableDetail

// ---- records ----

bool Document::UndoStep::Holds(ObjNo number) const {
  if (m_numbers.size() != Entries.size()) {
    m_numbers.clear();
    for (size_t i = 0; i < Entries.size(); ++i)
      m_numbers.emplace(Entries[i].ID.number, i);
  }
  return m_numbers.count(number) != 0;
}

void Document::UndoStep::Add(const CRTEntry& e) {
  if (Holds(e.ID.number))
    return;
  Entries.push_back(e);
  m_numbers.emplace(e.ID.number, Entries.size() - 1);
}

Document::ObjectStream::ObjectStream(ObjNo container, const std::string& data, int64_t first, uint64_t stamp)
    : Container(container), First(first), Stamp(stamp) {
  if (container == 0)
    MUZ_THROW(ERR_WRONG_PARAM, L"object stream number 0");
  // Private to the user (TempFile creates it 0600 in the 0700 folder): the data
  // may be decrypted document content.
  DataFile = std::make_shared<IO::TempFile>(L"osm", L"cos");
  if (!data.empty())
    DataFile->PutChars(0, data);
  // The bytes may still sit in the stdio buffer: a file that cannot grow
  // (a full disk, a file-size limit) must fail here, where the cache can be
  // given up, and not at a later read that would take the lost bytes for a
  // damaged object.
  DataFile->Flush();
}

// ---- life ----

Document::~Document() {
  if (m_documentID != 0)
    ReleaseDocumentID(m_documentID);
}

ObjectPtr Document::GetObject(const ObjID& id) const { return ReadIndirectObjectOrDefault(id); }

// ---- accessors ----

void Document::GetID(std::string& id0, std::string& id1) const {
  id0 = m_fileID0;
  id1 = m_fileID1;
}

void Document::GetSignParams(ObjID& id, SigCertSel& selection) const {
  id = m_sigID;
  selection = m_signCertSel;
}

bool Document::SigCheckCertificate(const SigCertSel& selection) const { return OpenSSLCheckCert(selection.ExtCert); }

std::string Document::GetVersionStr(PDFVersion version) {
  const int32_t v = static_cast<int32_t>(version);
  if (v < 0 || v > 7)
    MUZ_THROW(ERR_WRONG_PARAM, v);
  return DocumentTableDetail::kVersionTexts[v];
}

PDFVersion Document::GetVersionInt(const std::string& text) {
  for (int32_t v = 0; v < 8; ++v)
    if (text == DocumentTableDetail::kVersionTexts[v])
      return static_cast<PDFVersion>(v);
  MUZ_THROW(ERR_WRONG_PARAM, text);
}

std::vector<ObjNo> Document::GetCachedObjectStreams() const {
  std::vector<ObjNo> out;
  for (const ObjectStream& s : m_objStmCache)
    out.push_back(s.Container);
  return out;
}

// ---- table lookups ----

size_t Document::CRTFind(ObjNo number) const {
  if (m_crtUnsorted) {
    auto it = m_crtLoadIndex.find(number);
    if (it == m_crtLoadIndex.end() || it->second >= m_crt.size() || m_crt[it->second].ID.number != number)
      return DocumentTableDetail::npos;
    return it->second;
  }
  auto it =
      std::lower_bound(m_crt.begin(), m_crt.end(), number, [](const CRTEntry& e, ObjNo n) { return e.ID.number < n; });
  if (it == m_crt.end() || it->ID.number != number)
    return DocumentTableDetail::npos;
  return static_cast<size_t>(it - m_crt.begin());
}

CRTEntry& Document::CRTGetEntry(ObjNo number) {
  const size_t i = CRTFind(number);
  if (i == DocumentTableDetail::npos)
    MUZ_THROW(ERR_OBJECT_NOT_FOUND, number);
  return m_crt[i];
}

const CRTEntry& Document::CRTGetEntry(ObjNo number) const {
  const size_t i = CRTFind(number);
  if (i == DocumentTableDetail::npos)
    MUZ_THROW(ERR_OBJECT_NOT_FOUND, number);
  return m_crt[i];
}

const CRTEntry& Document::CRTGetObjEntry(const ObjID& id) const {
  const size_t i = CRTFind(id.number);
  if (i == DocumentTableDetail::npos || !m_crt[i].IsInUse() || m_crt[i].ID.generation != id.generation)
    MUZ_THROW(ERR_OBJECT_NOT_FOUND, id.number, id.generation);
  return m_crt[i];
}

void Document::CRTSetObjPos(const ObjID& id, int64_t pos) {
  CRTEntry& e = const_cast<CRTEntry&>(CRTGetObjEntry(id));
  e.Pos = pos;
  e.Container = 0;
  e.SetChanged();
}

void Document::CRTSetObjContainer(const ObjID& id, ObjNo container, uint32_t index) {
  CRTEntry& e = const_cast<CRTEntry&>(CRTGetObjEntry(id));
  e.Pos = 0;
  e.Container = container;
  e.Index = index;
  e.SetChanged();
}

// ---- allocation ----

ObjID Document::CRTGetFreeEntry(bool reuse) {
  // Sorted, unique numbers starting at 0: number - position never falls, so
  // the first gap (the first position whose number exceeds it) is found by
  // bisection rather than by a walk, and creating many objects stays linear.
  if (m_crtUnsorted || m_crt.empty() || m_crt.front().ID.number != 0)
    MUZ_THROW(ERR_INCONSISTENCY, L"cross-reference table not ready");
  size_t low = 1, high = m_crt.size();
  while (low < high) {
    const size_t mid = low + (high - low) / 2;
    if (m_crt[mid].ID.number > mid)
      high = mid;
    else
      low = mid + 1;
  }
  ObjNo number = 0;
  if (low < m_crt.size()) {
    number = low;
    m_crt.insert(m_crt.begin() + static_cast<std::ptrdiff_t>(low), CRTEntry(ObjID(number, 0), 0, 0, true, true));
  } else if (m_crt.back().ID.number < ObjID::MaxNumber) {
    number = m_crt.back().ID.number + 1;
    m_crt.push_back(CRTEntry(ObjID(number, 0), 0, 0, true, true));
  } else {
    if (reuse && m_options.ReuseFreeObjNos) {
      for (CRTEntry& e : m_crt) {
        if (e.IsInUse() || e.ID.generation == ObjID::InvalidGeneration)
          continue;
        CRTBackupEntry(e);
        e.SetInUse();
        e.SetChanged();
        e.Container = 0;
        e.Pos = 0;
        return e.ID;
      }
    }
    MUZ_THROW(ERR_PDF_CRT_TABLE_FULL);
  }
  CRTBackupEntry(CRTEntry(ObjID(number, 0), 0, 0, false, false));
  return ObjID(number, 0);
}

void Document::CRTGetFreeEntry(const ObjID& id) {
  if (!id.IsValid())
    MUZ_THROW(ERR_WRONG_PARAM, id.number, id.generation);
  if (m_crtUnsorted)
    MUZ_THROW(ERR_INCONSISTENCY, L"cross-reference table not ready");
  auto it = std::lower_bound(m_crt.begin(), m_crt.end(), id.number,
                             [](const CRTEntry& e, ObjNo n) { return e.ID.number < n; });
  if (it != m_crt.end() && it->ID.number == id.number) {
    if (it->IsInUse() || it->ID.generation > id.generation)
      MUZ_THROW(ERR_WRONG_PARAM, id.number, id.generation);
    CRTBackupEntry(*it);
    *it = CRTEntry(id, 0, 0, true, true);
    return;
  }
  m_crt.insert(it, CRTEntry(id, 0, 0, true, true));
  CRTBackupEntry(CRTEntry(id, 0, 0, false, false));
}

void Document::CRTFreeEntry(const ObjID& id) {
  const size_t i = CRTFind(id.number);
  if (i == DocumentTableDetail::npos || m_crt[i].ID.generation != id.generation)
    MUZ_THROW(ERR_OBJECT_NOT_FOUND, id.number, id.generation);
  CRTEntry& e = m_crt[i];
  if (!e.IsInUse())
    MUZ_THROW(ERR_INCONSISTENCY, id.number, id.generation);
  CRTBackupEntry(e);
  if (e.Container != 0 && !e.IsChanged() &&
      std::find(m_thinnedObjStms.begin(), m_thinnedObjStms.end(), e.Container) == m_thinnedObjStms.end())
    m_thinnedObjStms.push_back(e.Container);
  e.ClearInUse();
  e.SetChanged();
  e.ID.generation = static_cast<uint16_t>(e.ID.generation + 1);
  e.Pos = 0;
  e.Container = 0;
}

void Document::CRTAddEntry(const CRTEntry& e, bool replace) {
  // Entries come in unsorted while loading; the first one marks the table so
  // that lookups go through the number index until loading sorts it.
  if (!m_crtUnsorted) {
    m_crtUnsorted = true;
    m_crtLoadIndex.clear();
    for (size_t i = 0; i < m_crt.size(); ++i)
      m_crtLoadIndex[m_crt[i].ID.number] = i;
  }
  // 1. A number already in an interval: every number in the intervals has
  // its entry in the table (each came in through steps 2 and 3, entry 0 with
  // the first interval {0, 0}), so the table's number index answers for the
  // interval list as well.
  const ObjNo number = e.ID.number;
  const size_t found = CRTFind(number);
  if (found != DocumentTableDetail::npos) {
    if (replace) {
      CRTEntry& existing = m_crt[found];
      existing.ID.generation = e.ID.generation;
      existing.Pos = e.Pos; // the whole slot: Pos or Index
    }
    return;
  }
  // 2. The first interval in list order that starts just above the number
  // or ends just below it takes it in; none: a new interval. Intervals are
  // never joined.
  const auto holds = [this](const std::unordered_map<ObjNo, size_t>& index, ObjNo key, bool byFirst) {
    const auto it = index.find(key);
    if (it == index.end() || it->second >= m_crtRanges.size())
      return DocumentTableDetail::npos;
    const std::pair<ObjNo, ObjNo>& range = m_crtRanges[it->second];
    return (byFirst ? range.first == key : range.second + 1 == key) ? it->second : DocumentTableDetail::npos;
  };
  const auto note = [this, &holds](std::unordered_map<ObjNo, size_t>& index, ObjNo key, size_t at, bool byFirst) {
    const size_t held = holds(index, key, byFirst);
    if (held == DocumentTableDetail::npos || at < held)
      index[key] = at;
  };
  const size_t below = holds(m_crtRangeIndex.ByFirst, number + 1, true);
  const size_t above = holds(m_crtRangeIndex.ByNext, number, false);
  if (below != DocumentTableDetail::npos && (above == DocumentTableDetail::npos || below < above)) {
    m_crtRangeIndex.ByFirst.erase(number + 1);
    m_crtRanges[below].first = number;
    note(m_crtRangeIndex.ByFirst, number, below, true);
  } else if (above != DocumentTableDetail::npos) {
    m_crtRangeIndex.ByNext.erase(number);
    m_crtRanges[above].second = number;
    note(m_crtRangeIndex.ByNext, number + 1, above, false);
  } else {
    m_crtRanges.emplace_back(number, number);
    note(m_crtRangeIndex.ByFirst, number, m_crtRanges.size() - 1, true);
    note(m_crtRangeIndex.ByNext, number + 1, m_crtRanges.size() - 1, false);
  }
  // 3. The table stays out of order until loading sorts it.
  m_crtLoadIndex[number] = m_crt.size();
  m_crt.push_back(e);
}

void Document::ResetCRTRanges() {
  m_crtRanges.assign(1, std::make_pair(ObjNo(0), ObjNo(0)));
  m_crtRangeIndex.ByFirst = {{ObjNo(0), size_t(0)}};
  m_crtRangeIndex.ByNext = {{ObjNo(1), size_t(0)}};
}

void Document::CRTBackupEntry(const CRTEntry& e) {
  m_modified = true;
  // Without an open step the change is not recorded. The redo steps are
  // left to the owner then: the typed model voids them at both levels for
  // any change of its own (ClearRedo).
  if (m_undoSteps.empty())
    return;
  m_redoSteps.clear();
  m_undoSteps.back().Add(e);
}

// ---- objects ----

ObjID Document::CreateIndirectObject() {
  const ObjID id = CRTGetFreeEntry(true);
  m_modified = true;
  return id;
}

void Document::CreateIndirectObject(const ObjID& id) {
  CRTGetFreeEntry(id);
  m_modified = true;
}

bool Document::IsInternalObjNo(ObjNo number) const {
  return std::binary_search(m_internalObjNos.begin(), m_internalObjNos.end(), number);
}

void Document::AddInternalObjNo(ObjNo number) {
  auto it = std::lower_bound(m_internalObjNos.begin(), m_internalObjNos.end(), number);
  if (it == m_internalObjNos.end() || *it != number)
    m_internalObjNos.insert(it, number);
}

bool Document::CheckIfIndirectObjectExists(const ObjID& id) const {
  if (!id.IsValid())
    return false;
  const size_t i = CRTFind(id.number);
  if (i == DocumentTableDetail::npos || !m_crt[i].IsInUse() || m_crt[i].ID.generation != id.generation)
    return false;
  return !IsInternalObjNo(id.number);
}

bool Document::CheckIfIndirectObjectExists(const Object& reference) const {
  if (reference.type != Object::Type::Reference)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(reference.type));
  return CheckIfIndirectObjectExists(reference.id);
}

void Document::DeleteIndirectObject(const ObjID& id) {
  if (!id.IsValid())
    MUZ_THROW(ERR_WRONG_PARAM, id.number, id.generation);
  if (id == m_rootID)
    MUZ_THROW(ERR_WRONG_PARAM, id.number, id.generation, L"catalog");
  if (id == m_infoID)
    MUZ_THROW(ERR_WRONG_PARAM, id.number, id.generation, L"information dictionary");
  if (IsInternalObjNo(id.number))
    MUZ_THROW(ERR_OBJECT_NOT_FOUND, id.number, id.generation);
  CRTFreeEntry(id);
  m_modified = true;
}

void Document::DeleteIndirectObject(const Object& reference) {
  if (reference.type != Object::Type::Reference)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(reference.type));
  DeleteIndirectObject(reference.id);
}

void Document::GetExistingIndirectObjects(std::vector<ObjID>& out, size_t start, size_t max) const {
  out.clear();
  if (start >= m_crt.size())
    return;
  if (max == 0)
    max = m_crt.size();
  out.reserve(std::min(max, m_crt.size() - start));
  for (size_t i = start; i < m_crt.size() && out.size() < max; ++i) {
    const CRTEntry& e = m_crt[i];
    if (e.IsInUse() && e.ID.number != 0 && !IsInternalObjNo(e.ID.number))
      out.push_back(e.ID);
  }
}

void Document::RemoveDanglingReferences(Object& object) const { RemoveDanglingReferencesAt(object, 1); }

void Document::RemoveDanglingReferencesAt(Object& object, unsigned level) const {
  // Objects from the parser nest at most MaxNestingDepth levels; a caller's
  // hand-made cycle ends here rather than in a stack overflow.
  if (level > MaxNestingDepth)
    MUZ_THROW(ERR_PDF_SYNTAX, L"nesting too deep");
  auto isDangling = [this](const Object& o) {
    return o.type == Object::Type::Reference && !CheckIfIndirectObjectExists(o.id);
  };
  auto isContainer = [](const Object& o) {
    return o.type == Object::Type::Array || o.type == Object::Type::Dictionary || o.type == Object::Type::Stream;
  };
  if (object.type == Object::Type::Array) {
    for (uint64_t i = 0; i < object.array.Size(); ++i) {
      ObjectPtr& element = object.array[i];
      if (!element)
        continue;
      if (isDangling(*element))
        element = std::make_shared<Object>(nullptr);
      else if (isContainer(*element))
        RemoveDanglingReferencesAt(*element, level + 1);
    }
  } else if (object.type == Object::Type::Dictionary || object.type == Object::Type::Stream) {
    uint64_t i = 0;
    while (i < object.dictionary.Size()) {
      const DicItem& item = object.dictionary[i];
      if (item.value && isDangling(*item.value)) {
        const std::string key = item.key;
        object.dictionary.Erase(key);
        continue;
      }
      if (item.value && isContainer(*item.value))
        RemoveDanglingReferencesAt(*item.value, level + 1);
      ++i;
    }
  }
}

ObjectPtr Document::MakeDefaultCatalog() {
  ObjectPtr catalog = std::make_shared<Object>();
  catalog->MakeDictionary();
  catalog->dictionary.Set("Type", std::make_shared<Object>(std::string("Catalog"), true));
  catalog->dictionary.Set("Pages", std::make_shared<Object>(nullptr));
  return catalog;
}

ObjectPtr Document::MakeDefaultInfo() {
  ObjectPtr info = std::make_shared<Object>();
  info->MakeDictionary();
  info->dictionary.Set("Producer", std::make_shared<Object>(GetLibraryInfo(), false));
  return info;
}

bool Document::IsValidID(const ObjectPtr& id) const {
  if (!id)
    return true;
  if (id->type != Object::Type::Array || id->array.Size() != 2)
    return false;
  for (uint64_t i = 0; i < 2; ++i) {
    const ObjectPtr& element = id->array[i];
    if (!element || element->type != Object::Type::String || element->text.size() != 16)
      return false;
  }
  return true;
}

// ---- undo steps ----

size_t Document::TakeSnapshot() {
  if (m_maxUndoSteps == 0)
    return 0;
  m_redoSteps.clear();
  if (m_undoSteps.size() >= m_maxUndoSteps)
    m_undoSteps.pop_front();
  UndoStep step;
  step.Modified = m_modified;
  m_undoSteps.push_back(std::move(step));
  return m_undoSteps.size();
}

void Document::ClearRedo() { m_redoSteps.clear(); }

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
