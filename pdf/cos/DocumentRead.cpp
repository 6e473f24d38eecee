// Reading indirect objects on demand: at their file offset, or inside an
// object stream (decoded once and kept in a small cache of private temporary
// files), or from the object stream the writer is still filling.
#include "pdf/cos/Document.h"

#include "common/ErrorNames.h"
#include "pdf/Raise.h"
#include "pdf/cos/Lexical.h"
#include "pdf/cos/Reader.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/TempFile.h"

#include <algorithm>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace DocumentReadDetail {

// How many reads may nest (an object whose /Length is indirect, a container
// of an object stream, its own /Length, a filter's parameters ...). Real files
// need a handful; a hostile chain of indirect lengths ends here.
constexpr size_t kMaxNestedReads = 32;

// Marks an object number as being read for the life of the guard.
class ReadGuard {
public:
  ReadGuard(std::vector<ObjNo>& inProgress, ObjNo number) : m_inProgress(inProgress) {
    if (std::find(inProgress.begin(), inProgress.end(), number) != inProgress.end())
      MUZ_THROW(ERR_PDF_STRUCTURE, number, L"object needed while it is being read");
    if (inProgress.size() >= kMaxNestedReads)
      MUZ_THROW(ERR_PDF_STRUCTURE, number, L"reads nested too deep");
    inProgress.push_back(number);
  }
  ~ReadGuard() { m_inProgress.pop_back(); }
  ReadGuard(const ReadGuard&) = delete;
  ReadGuard& operator=(const ReadGuard&) = delete;

private:
  std::vector<ObjNo>& m_inProgress;
};

// True when o is a Number whose integer value is expected.
bool IsNumberEqual(const ObjectPtr& o, uint64_t expected) {
  if (!o || o->type != Object::Type::Number)
    return false;
  try {
    const int64_t value = o->ToInt();
    return value >= 0 && static_cast<uint64_t>(value) == expected;
  } catch (const KOB::Errors&) {
    return false;
  }
}

// The plain-integer pairs at the start of an object stream's header, up to
// the first token that is not an unsigned integer or the end of the header.
void ParsePairs(const std::string& data, int64_t first, std::vector<std::pair<ObjNo, int64_t>>& pairs) {
  pairs.clear();
  const size_t end = static_cast<size_t>(std::min<int64_t>(first, static_cast<int64_t>(data.size())));
  size_t i = 0;
  auto number = [&](uint64_t& value) {
    while (i < end && IsWhiteSpace(data[i]))
      ++i;
    const size_t start = i;
    value = 0;
    while (i < end && data[i] >= '0' && data[i] <= '9') {
      if (value > (uint64_t(1) << 62) / 10)
        return false; // far beyond any object number or offset
      value = value * 10 + static_cast<uint64_t>(data[i] - '0');
      ++i;
    }
    // The token must end here (white space, or the end of the header).
    return i > start && (i == end || IsWhiteSpace(data[i]));
  };
  for (;;) {
    uint64_t objectNumber = 0, offset = 0;
    if (!number(objectNumber) || !number(offset))
      return;
    pairs.emplace_back(objectNumber, static_cast<int64_t>(offset));
  }
}

// A failure that no other place of the object can mend: a cancelled read,
// or keys that do not open the file.
bool IsCancellationOrPassword(const KOB::Errors& errors) {
  for (const KOB::Error& e : errors)
    if (e.GetCode() == KOB::GetErrorName(KOB::aborted) || e.GetCode() == GetErrorName(ERR_PDF_WRONG_PASSWORD))
      return true;
  return false;
}

// Whether a read failed because its value ran into the end of its data
// (the file, or an object stream's decoded data) before it was whole.
bool EndsInsideValue(const KOB::Errors& errors) {
  const std::wstring text = errors.ToString(true);
  for (const wchar_t* mark : {L"input ends", L"unterminated literal string", L"unterminated hexadecimal string"})
    if (text.find(mark) != std::wstring::npos)
      return true;
  return false;
}

} // namespace DocumentReadDetail

void Document::Warn(const std::string& text) const {
  if (m_warnings.size() >= kMaxWarnings || !m_warningTexts.insert(text).second)
    return;
  m_warnings.push_back(text);
}

bool Document::HasObjectHeaderAt(const ObjID& id, int64_t pos) const {
  if (pos < 0 || pos >= m_stream->GetSize())
    return false;
  try {
    Reader reader(m_stream, this, m_format.Version, m_strict);
    reader.SetStreamPos(pos);
    return DocumentReadDetail::IsNumberEqual(reader.Read(false, false), id.number) &&
           DocumentReadDetail::IsNumberEqual(reader.Read(false, false), id.generation);
  } catch (const KOB::Errors& errors) {
    if (DocumentReadDetail::IsCancellationOrPassword(errors))
      throw;
    return false;
  }
}

ObjectPtr Document::NullForLostObject(const ObjID& id, const KOB::Errors& errors) const {
  using namespace DocumentReadDetail;
  if (m_strict || IsCancellationOrPassword(errors) || IsInternalObjNo(id.number))
    return ObjectPtr();
  const size_t i = CRTFind(id.number);
  if (i == static_cast<size_t>(-1) || !m_crt[i].IsInUse() || m_crt[i].ID != id || GetRepairMadeObject(id))
    return ObjectPtr();
  const std::string name = "object " + std::to_string(id.number) + " " + std::to_string(id.generation);
  auto lost = [&](const std::string& why) {
    Warn(name + ": " + why + ", read as null");
    return std::make_shared<Object>(nullptr);
  };
  if (EndsInsideValue(errors))
    return lost("its value runs into the end of its data");
  if (RecoveryEntry(id))
    return ObjectPtr(); // found elsewhere, and damaged there too
  const auto recovered = m_recovered.find(id.number);
  const CRTEntry& entry = recovered != m_recovered.end() && recovered->second.ID == id ? recovered->second : m_crt[i];
  if (entry.Container == 0)
    return HasObjectHeaderAt(id, entry.Pos) ? ObjectPtr() : lost("listed, but not in the file");
  // A packed object whose container the file does not hold.
  const ObjID container(entry.Container, 0);
  if (RecoveryEntry(container))
    return ObjectPtr();
  const size_t c = CRTFind(entry.Container);
  if (c == static_cast<size_t>(-1) || !m_crt[c].IsInUse() ||
      (m_crt[c].Container == 0 && m_crt[c].Pos != 0 && !HasObjectHeaderAt(m_crt[c].ID, m_crt[c].Pos)))
    return lost("listed in an object stream that is not in the file");
  return ObjectPtr();
}

ObjectPtr Document::ReadIndirectObjectInternal(const ObjID& id, bool internal, bool skeleton, bool decrypt) const {
  using namespace DocumentReadDetail;
  if (!id.IsValid())
    MUZ_THROW(ERR_WRONG_PARAM, id.number, id.generation);
  if (!internal && IsInternalObjNo(id.number))
    MUZ_THROW(ERR_OBJECT_NOT_FOUND, id.number, id.generation);
  CRTEntry entry;
  if (internal && !m_strict) {
    // A container the table does not list is looked for by the recovery.
    const size_t i = CRTFind(id.number);
    if (i != static_cast<size_t>(-1) && m_crt[i].IsInUse() && m_crt[i].ID == id) {
      entry = m_crt[i];
    } else if (const CRTEntry* other = RecoveryEntry(id)) {
      entry = *other;
      ObjectPtr object = ReadEntry(id, entry, skeleton, decrypt);
      m_recovered[id.number] = entry;
      return object;
    } else {
      entry = CRTGetObjEntry(id); // raises what a missing object raises
    }
  } else {
    entry = CRTGetObjEntry(id);
  }
  // A catalog or page tree that repair had to make lives only in memory
  // until the next save writes it.
  if (ObjectPtr made = GetRepairMadeObject(id))
    return made;
  // An object found elsewhere once is read from there again.
  const auto recovered = m_recovered.find(id.number);
  const CRTEntry& place = recovered != m_recovered.end() && recovered->second.ID == id ? recovered->second : entry;
  try {
    return ReadEntry(id, place, skeleton, decrypt);
  } catch (const KOB::Errors& errors) {
    if (m_strict || IsCancellationOrPassword(errors))
      throw;
    const CRTEntry* other = RecoveryEntry(id);
    if (!other || (other->Container == place.Container && other->Pos == place.Pos &&
                   (other->Container == 0 || other->Index == place.Index)))
      throw;
    ObjectPtr object;
    try {
      object = ReadEntry(id, *other, skeleton, decrypt);
    } catch (const KOB::Errors&) {
      throw errors; // what went wrong where the table points
    }
    m_recovered[id.number] = *other;
    return object;
  }
}

ObjectPtr Document::ReadEntry(const ObjID& id, const CRTEntry& entry, bool skeleton, bool decrypt) const {
  using namespace DocumentReadDetail;
  ReadGuard guard(m_readsInProgress, id.number);
  if (entry.Container != 0)
    return ReadFromObjectStream(id, entry, skeleton);
  return ReadAtOffset(id, entry, skeleton, decrypt);
}

ObjectPtr Document::ReadAtOffset(const ObjID& id, const CRTEntry& entry, bool skeleton, bool decrypt) const {
  using namespace DocumentReadDetail;
  if (entry.Pos < 0 || entry.Pos >= m_stream->GetSize())
    MUZ_THROW(ERR_PDF_STRUCTURE, id.number, entry.Pos, L"offset outside the file");
  Reader reader(m_stream, this, m_format.Version, m_strict);
  reader.SetDataEndMemo(&m_dataEndMemo);
  reader.SetUnclosedMemo(&m_unclosedMemo);
  reader.SetStreamPos(entry.Pos);
  ObjectPtr number = reader.Read(false, false);
  if (!IsNumberEqual(number, id.number))
    MUZ_THROW(ERR_PDF_STRUCTURE, id.number, entry.Pos, L"another object at the offset");
  ObjectPtr generation = reader.Read(false, false);
  if (!IsNumberEqual(generation, id.generation))
    MUZ_THROW(ERR_PDF_STRUCTURE, id.number, entry.Pos, L"another generation at the offset");
  ObjectPtr keyword = reader.Read(false, false);
  if (keyword->type != Object::Type::Unset || keyword->text != "obj")
    MUZ_THROW(ERR_PDF_STRUCTURE, id.number, entry.Pos, L"no \"obj\" at the offset");

  ObjectPtr object = reader.Read(skeleton, true);
  RemoveDanglingReferences(*object);
  // After a skeleton stream the parser stands before the data, where no
  // "endobj" can be looked for.
  if (m_strict && !(skeleton && object->type == Object::Type::Stream)) {
    ObjectPtr end = reader.TryRead(false, false);
    if (!end || end->type != Object::Type::Unset || end->text != "endobj")
      MUZ_THROW(ERR_PDF_STRUCTURE, id.number, reader.GetStreamPos(), L"no \"endobj\"");
  }
  if (decrypt && m_encrypt)
    DecryptObjectData(*object, id);
  return object;
}

ObjectPtr Document::ReadFromObjectStream(const ObjID& id, const CRTEntry& entry, bool skeleton) const {
  using namespace DocumentReadDetail;
  if (m_strict && m_format.Version < PDF_1_5)
    MUZ_THROW(ERR_PDF_STRUCTURE, id.number, L"object stream before PDF 1.5");
  const ObjNo container = entry.Container;
  const uint32_t index = entry.Index;

  // The source: the writer's open stream, a cached decoded stream, or the
  // container read and decoded now. holder keeps a string source alive.
  IO::InputStream::ConstPtr header, objects;
  int64_t first = 0;
  const std::vector<std::pair<ObjNo, int64_t>>* pairs = nullptr;
  std::vector<std::pair<ObjNo, int64_t>> freshPairs;
  ObjectPtr holder;
  if (m_objStm && m_objStmID.number == container) {
    header = std::make_shared<IO::ConstStringBuffer>(m_objStmPairs);
    objects = std::make_shared<IO::ConstStringBuffer>(m_objStm->text);
  } else {
    auto cached = std::find_if(m_objStmCache.begin(), m_objStmCache.end(),
                               [container](const ObjectStream& s) { return s.Container == container; });
    if (cached != m_objStmCache.end()) {
      cached->Stamp = ++m_objStmClock;
      header = objects = cached->DataFile;
      first = cached->First;
      pairs = &cached->Pairs;
    } else {
      holder = ReadIndirectObjectInternal(ObjID(container, 0), true, false, true);
      if (holder->type != Object::Type::Stream)
        MUZ_THROW(ERR_PDF_STRUCTURE, container, L"object stream container is not a stream");
      if (m_strict) {
        ObjectPtr type = holder->dictionary.Get("Type");
        if (!type)
          MUZ_THROW(ERR_PDF_SYNTAX, container, L"object stream without /Type");
        if (type->type == Object::Type::Reference)
          type = ReadIndirectObjectInternal(type->id, false, false, false);
        if (type->type != Object::Type::Name || type->text != "ObjStm")
          MUZ_THROW(ERR_PDF_SYNTAX, container, L"/Type is not /ObjStm");
      }
      DecodeIndirectObject(*holder);
      ConstObjectPtr firstValue = holder->dictionary.Get("First");
      if (!firstValue)
        MUZ_THROW(ERR_PDF_STRUCTURE, container, L"object stream without /First");
      if (firstValue->type != Object::Type::Number)
        MUZ_THROW(ERR_WRONG_FORMAT, container, L"/First is not a number");
      try {
        first = firstValue->ToInt();
      } catch (const KOB::Errors&) {
        MUZ_THROW(ERR_WRONG_FORMAT, container, firstValue->text);
      }
      if (first < 0)
        MUZ_THROW(ERR_PDF_STRUCTURE, container, first, L"negative /First");
      ParsePairs(holder->text, first, freshPairs);
      pairs = &freshPairs;
      if (m_options.CacheObjStms) {
        if (m_objStmCache.size() >= kObjStmCacheSize) {
          auto oldest =
              std::min_element(m_objStmCache.begin(), m_objStmCache.end(),
                               [](const ObjectStream& a, const ObjectStream& b) { return a.Stamp < b.Stamp; });
          m_objStmCache.erase(oldest);
        }
        // A temporary file that cannot be made or filled fails the read; the
        // cache is left without the entry.
        m_objStmCache.emplace_back(container, holder->text, first, m_objStmClock + 1);
        ++m_objStmClock;
        m_objStmCache.back().Pairs = freshPairs;
      }
      header = objects = std::make_shared<IO::ConstStringBuffer>(holder->text);
    }
  }

  int64_t offset = 0;
  if (pairs && index < pairs->size()) {
    if ((*pairs)[index].first != id.number)
      MUZ_THROW(ERR_PDF_SYNTAX, id.number, container, index, L"object stream pair names another object");
    offset = (*pairs)[index].second;
  } else {
    // Pairs that are not plain integers: the parser reads the header from
    // its start, and raises what it finds.
    Reader headerReader(header, this, m_format.Version, m_strict);
    ObjectPtr number, value;
    for (uint64_t k = 0; k <= index; ++k) {
      number = headerReader.Read(false, false);
      value = headerReader.Read(false, false);
    }
    if (!IsNumberEqual(number, id.number))
      MUZ_THROW(ERR_PDF_SYNTAX, id.number, container, index, L"object stream pair names another object");
    if (value->type != Object::Type::Number)
      MUZ_THROW(ERR_PDF_SYNTAX, value->text, id.number, container);
    try {
      offset = value->ToInt();
    } catch (const KOB::Errors&) {
      MUZ_THROW(ERR_PDF_SYNTAX, value->text, id.number, container);
    }
  }
  const int64_t size = objects->GetSize();
  if (offset < 0 || offset > size || first > size - offset || offset + first >= size)
    MUZ_THROW(ERR_PDF_STRUCTURE, id.number, container, offset, L"object beyond the object stream's data");

  Reader objectReader(objects, this, m_format.Version, m_strict);
  objectReader.SetStreamPos(offset + first);
  // Members are bare objects with references off at their top level: a
  // member written "7 0 R" is the number 7, as other readers take it too.
  ObjectPtr object = objectReader.Read(skeleton, false);
  RemoveDanglingReferences(*object);
  return object;
}

ObjectPtr Document::ReadIndirectObjectOrDefault(const ObjID& id) const {
  try {
    return ReadIndirectObjectInternal(id, false, false, true);
  } catch (const KOB::Errors& errors) {
    if (id == m_rootID)
      return MakeDefaultCatalog();
    if (id == m_infoID)
      return MakeDefaultInfo();
    if (ObjectPtr null = NullForLostObject(id, errors))
      return null;
    throw;
  }
}

ObjectPtr Document::ReadIndirectObjectSkeletonOrDefault(const ObjID& id) const {
  try {
    return ReadIndirectObjectInternal(id, false, true, true);
  } catch (const KOB::Errors& errors) {
    if (id == m_rootID)
      return MakeDefaultCatalog();
    if (id == m_infoID)
      return MakeDefaultInfo();
    if (ObjectPtr null = NullForLostObject(id, errors))
      return null;
    throw;
  }
}

ObjectPtr Document::ReadIndirectObject(const Object& reference) const {
  if (reference.type != Object::Type::Reference)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(reference.type));
  return ReadIndirectObjectOrDefault(reference.id);
}

ObjectPtr Document::ReadIndirectObjectSkeleton(const Object& reference) const {
  if (reference.type != Object::Type::Reference)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(reference.type));
  return ReadIndirectObjectSkeletonOrDefault(reference.id);
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
