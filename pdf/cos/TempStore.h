#pragma once
// Parks indirect objects outside memory: the value of each object identifier
// is kept in PDF syntax in private temporary files ("swp"/"cos") of the store,
// with an in-memory index of where each value lies. The typed object model
// swaps changed objects out into one store and keeps the earlier states of an
// undo or redo step in one store per step.
//
// The files may hold decrypted document data: they are created exclusively,
// readable by the owner only, in the library's private temporary folder, and
// they are meaningless without the index, which never leaves memory.
#include "pdf/cos/ObjID.h"
#include "pdf/cos/ObjectPtr.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace IO {
class TempFile;
} // namespace IO

namespace COS {

class Object;

class TempStore {
public:
  struct Entry {
    ObjNo Number = 0;
    uint16_t Generation = 0;
    uint8_t File = 0;   // position in the store's file list
    int64_t Offset = 0; // first byte of the value in that file
    int64_t Length = 0; // bytes of the value
  };

  // Empty index and one new temporary file; the temporary-file service's
  // errors pass through.
  TempStore();
  // A copy shares the files of the original and copies its index. Only one of
  // the two may go on placing values (the typed model drops the original).
  TempStore(const TempStore& other);
  TempStore& operator=(const TempStore& other);
  virtual ~TempStore();

  // Every operation taking an identifier refuses an invalid one (number
  // outside 1..9,999,999,999 or generation 65535) with "MUZ::ERR_WRONG_PARAM".
  // Foreign exceptions become "MUZ::ERR_NOT_ENOUGH_MEMORY" (out of memory) or
  // "MUZ::ERR_UNKNOWN"; KOB::Errors pass through.

  // Stores the object's value (serialised for PDF 1.7) under id, replacing an
  // earlier value. The earlier value stays readable until the new bytes are
  // written, so a failed write leaves the store as it was. An object of kind
  // not set is "MUZ::ERR_WRONG_PARAM".
  void WriteIndirectObject(const ObjID& id, const Object& object);
  // Parses the stored value back into a fresh object; with remove set, drops
  // the entry once the read succeeded. A stored bare reference reads back as a
  // Reference. No entry: "MUZ::ERR_OBJECT_NOT_FOUND"; a failed read keeps the entry.
  ObjectPtr ReadIndirectObject(const ObjID& id, bool remove);
  // The same read with the parser's skeleton option (strings empty, streams
  // without data); never removes.
  ObjectPtr ReadIndirectObjectSkeleton(const ObjID& id) const;
  // Drops the entry; its bytes become a gap. No entry: "MUZ::ERR_OBJECT_NOT_FOUND".
  void DeleteIndirectObject(const ObjID& id);
  // Copies the stored bytes of id from source (which may be this store) without
  // parsing them, replacing an earlier value here; with move set, the source
  // entry is dropped once the copy is in place. No entry in source:
  // "MUZ::ERR_OBJECT_NOT_FOUND". A failure leaves both stores as they were.
  void TransferObject(TempStore& source, const ObjID& id, bool move);
  // Clears out, then lists the identifiers in index order (file, then offset),
  // skipping the first `first` entries and listing at most count (0: all).
  void GetExistingIndirectObjects(std::vector<ObjID>& out, size_t first, size_t count) const;
  // The entry of id, or null when the store does not hold it. Found in
  // constant time; no identifier check.
  const Entry* FindEntry(const ObjID& id);
  // Appends one more temporary file. File numbers are one byte wide: a 257th
  // file is refused with "MUZ::ERR_NOT_ENOUGH_RESOURCES", so no value is ever
  // written to a wrong file.
  void AddTempFile();

private:
  typedef std::list<Entry> Index;

  struct Place {
    uint8_t File = 0;
    int64_t Offset = 0;
    Index::iterator Before; // the new entry goes in front of this one
  };

  Place ChoosePlace(int64_t length);
  // No value is placed so that it ends beyond this offset, except the first
  // value of a new file, which goes to offset 0 whatever its length.
  static constexpr int64_t FileEnd = 2147483647;
  static bool Fits(int64_t end, int64_t length) { return length <= FileEnd && end <= FileEnd - length; }
  // Writes bytes at a place chosen for them and indexes them under id; an
  // earlier entry of id is dropped only after the bytes are in place.
  void Store(const ObjID& id, const std::string& bytes);
  Index::iterator Locate(const ObjID& id);
  Index::const_iterator Locate(const ObjID& id) const;
  void Erase(Index::iterator entry);
  ObjectPtr Parse(const Entry& entry, bool skeleton) const;
  void RebuildLookup();

  Index m_index;
  std::vector<std::shared_ptr<IO::TempFile>> m_files;
  // Identifier to its place in the index, so that look-ups do not walk it.
  std::unordered_map<ObjID, Index::iterator, ObjID::Hasher> m_lookup;
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
