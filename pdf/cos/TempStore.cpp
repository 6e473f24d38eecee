#include "pdf/cos/TempStore.h"

#include "pdf/Raise.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/Reader.h"
#include "pdf/cos/Writer.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"
#include "pdf/io/TempFile.h"

#include <exception>
#include <iterator>
#include <new>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace TempStoreDetail {

// Runs an operation of the store, turning foreign exceptions into the
// library's own error list; KOB::Errors pass unchanged.
template <class F> auto Guarded(const char* function, int line, F&& operation) -> decltype(operation()) {
  try {
    return operation();
  } catch (const KOB::Errors&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw KOB::Errors(KOB::ErrorCode(GetErrorName(ERR_NOT_ENOUGH_MEMORY)), function, line);
  } catch (const std::exception&) {
    throw KOB::Errors(KOB::ErrorCode(GetErrorName(ERR_UNKNOWN)), function, line);
  } catch (...) {
    throw KOB::Errors(KOB::ErrorCode(GetErrorName(ERR_UNKNOWN)), function, line);
  }
}

// File numbers are one byte wide.
const size_t kMaxFiles = 256;

ObjID IDOf(const TempStore::Entry& entry) { return ObjID(entry.Number, entry.Generation); }

int64_t EndOf(const TempStore::Entry& entry) { return entry.Offset + entry.Length; }

} // namespace TempStoreDetail

TempStore::TempStore() { AddTempFile(); }

TempStore::TempStore(const TempStore& other)
    : m_index(other.m_index), m_files(other.m_files) {
  RebuildLookup();
}

TempStore& TempStore::operator=(const TempStore& other) {
  if (this != &other) {
    Index index(other.m_index);
    std::vector<std::shared_ptr<IO::TempFile>> files(other.m_files);
    m_index.swap(index);
    m_files.swap(files);
    RebuildLookup();
  }
  return *this;
}

TempStore::~TempStore() {}

void TempStore::RebuildLookup() {
  m_lookup.clear();
  for (Index::iterator entry = m_index.begin(); entry != m_index.end(); ++entry)
    m_lookup[TempStoreDetail::IDOf(*entry)] = entry;
}

TempStore::Index::iterator TempStore::Locate(const ObjID& id) {
  const auto found = m_lookup.find(id);
  return found == m_lookup.end() ? m_index.end() : found->second;
}

TempStore::Index::const_iterator TempStore::Locate(const ObjID& id) const {
  const auto found = m_lookup.find(id);
  return found == m_lookup.end() ? m_index.cend() : Index::const_iterator(found->second);
}

const TempStore::Entry* TempStore::FindEntry(const ObjID& id) {
  const Index::const_iterator entry = Locate(id);
  return entry == m_index.end() ? nullptr : &*entry;
}

void TempStore::Erase(Index::iterator entry) {
  m_lookup.erase(TempStoreDetail::IDOf(*entry));
  m_index.erase(entry);
}

void TempStore::AddTempFile() {
  if (m_files.size() >= TempStoreDetail::kMaxFiles)
    MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES);
  m_files.push_back(std::make_shared<IO::TempFile>(L"swp", L"cos"));
}

// First fit in index order: the gaps between the entries of a file and the
// tail of every file are reused; the room before the first entry of a file
// that still holds entries is not.
TempStore::Place TempStore::ChoosePlace(int64_t length) {
  using TempStoreDetail::EndOf;
  Place place;
  place.Before = m_index.end();
  if (m_files.empty()) {
    AddTempFile();
    place.File = static_cast<uint8_t>(m_files.size() - 1);
    return place;
  }
  if (m_index.empty())
    return place;
  Index::iterator entry = m_index.begin();
  if (entry->File != 0) {
    place.Before = entry;
    return place;
  }
  size_t file = 0;
  for (;;) {
    const Index::iterator next = std::next(entry);
    if (next == m_index.end()) {
      if (Fits(EndOf(*entry), length)) {
        place.File = static_cast<uint8_t>(file);
        place.Offset = EndOf(*entry);
      } else {
        AddTempFile();
        place.File = static_cast<uint8_t>(m_files.size() - 1);
      }
      return place;
    }
    if (next->File == file) {
      if (next->Offset - EndOf(*entry) >= length) {
        place.File = static_cast<uint8_t>(file);
        place.Offset = EndOf(*entry);
        place.Before = next;
        return place;
      }
      entry = next;
      continue;
    }
    if (Fits(EndOf(*entry), length)) {
      place.File = static_cast<uint8_t>(file);
      place.Offset = EndOf(*entry);
      place.Before = next;
      return place;
    }
    ++file;
    if (next->File != file) {
      place.File = static_cast<uint8_t>(file);
      place.Before = next;
      return place;
    }
    entry = next;
  }
}

void TempStore::Store(const ObjID& id, const std::string& bytes) {
  // The earlier entry of id stays in the index while a place is chosen, so the
  // new bytes never overwrite the value they replace.
  const Place place = ChoosePlace(static_cast<int64_t>(bytes.size()));
  m_files[place.File]->PutChars(place.Offset, bytes);
  // The bytes may still sit in the stdio buffer: a file that cannot grow (a
  // full disk, a file-size limit) must refuse this write, while the index
  // still holds only values that are on disk, not fail a later read.
  m_files[place.File]->Flush();
  Entry entry;
  entry.Number = id.number;
  entry.Generation = id.generation;
  entry.File = place.File;
  entry.Offset = place.Offset;
  entry.Length = static_cast<int64_t>(bytes.size());
  const Index::iterator old = Locate(id);
  const Index::iterator added = m_index.insert(place.Before, entry);
  if (old != m_index.end())
    m_index.erase(old);
  m_lookup[id] = added;
}

void TempStore::WriteIndirectObject(const ObjID& id, const Object& object) {
  if (!id.IsValid())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (object.type == Object::Type::Unset)
    MUZ_THROW(ERR_WRONG_PARAM);
  TempStoreDetail::Guarded(__PRETTY_FUNCTION__, __LINE__, [&] {
    std::string bytes;
    {
      Writer writer(std::make_shared<IO::StringBuffer>(bytes), PDF_1_7);
      writer.SetStreamPos(0);
      writer.Write(object, nullptr);
    }
    Store(id, bytes);
  });
}

ObjectPtr TempStore::Parse(const Entry& entry, bool skeleton) const {
  // Each value is parsed from exactly its own bytes, so that the parser never
  // looks into the value stored behind it (a Number followed by "0 R" would
  // otherwise read as a reference).
  std::string bytes;
  m_files[entry.File]->GetChars(entry.Offset, static_cast<size_t>(entry.Length), bytes);
  Reader reader(std::make_shared<IO::ConstStringBuffer>(bytes), nullptr, PDF_1_7, false);
  reader.SetStreamPos(0);
  return reader.Read(skeleton, true);
}

ObjectPtr TempStore::ReadIndirectObject(const ObjID& id, bool remove) {
  if (!id.IsValid())
    MUZ_THROW(ERR_WRONG_PARAM);
  const Index::iterator entry = Locate(id);
  if (entry == m_index.end())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  return TempStoreDetail::Guarded(__PRETTY_FUNCTION__, __LINE__, [&] {
    ObjectPtr object = Parse(*entry, false);
    if (remove)
      Erase(entry);
    return object;
  });
}

ObjectPtr TempStore::ReadIndirectObjectSkeleton(const ObjID& id) const {
  if (!id.IsValid())
    MUZ_THROW(ERR_WRONG_PARAM);
  const Index::const_iterator entry = Locate(id);
  if (entry == m_index.end())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  return TempStoreDetail::Guarded(__PRETTY_FUNCTION__, __LINE__, [&] {
    return Parse(*entry, true);
  });
}

void TempStore::DeleteIndirectObject(const ObjID& id) {
  if (!id.IsValid())
    MUZ_THROW(ERR_WRONG_PARAM);
  const Index::iterator entry = Locate(id);
  if (entry == m_index.end())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  TempStoreDetail::Guarded(__PRETTY_FUNCTION__, __LINE__, [&] { Erase(entry); });
}

void TempStore::TransferObject(TempStore& source, const ObjID& id, bool move) {
  if (!id.IsValid())
    MUZ_THROW(ERR_WRONG_PARAM);
  const Index::iterator entry = source.Locate(id);
  if (entry == source.m_index.end())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  std::string bytes;
  source.m_files[entry->File]->GetChars(entry->Offset, static_cast<size_t>(entry->Length), bytes);
  Store(id, bytes);
  // Within one store the new entry has already replaced the old one.
  if (move && &source != this)
    source.Erase(source.Locate(id));
}

void TempStore::GetExistingIndirectObjects(std::vector<ObjID>& out, size_t first, size_t count) const {
  TempStoreDetail::Guarded(__PRETTY_FUNCTION__, __LINE__, [&] {
    out.clear();
    if (first >= m_index.size())
      return;
    Index::const_iterator entry = std::next(m_index.begin(), static_cast<std::ptrdiff_t>(first));
    for (; entry != m_index.end() && (count == 0 || out.size() < count); ++entry)
      out.push_back(TempStoreDetail::IDOf(*entry));
  });
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
