#pragma once
// An FDF (form data) file at object level over a caller's random-access
// stream: new objects are appended, the cross-reference table is kept in
// memory and written with the trailer when the file is finalized. An existing
// file can be opened (its table loaded, or rebuilt by scanning the data when
// it is missing or damaged) and its objects read back. The submit-form action
// builds the FDF body of a submission with it.
#include "pdf/cos/CRTEntry.h"
#include "pdf/cos/Compression.h"
#include "pdf/cos/ObjectSource.h"
#include "pdf/io/Stream.h"

#include <boost/noncopyable.hpp>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Brevanteclor {
namespace KOB {
class ProgressMonitor;
}
namespace MUZ {
namespace COS {

class Forms : private boost::noncopyable, public ObjectSource {
public:
  enum Version : int32_t { FDF_1_2 = 0 };

  struct Format {
    Version version = FDF_1_2;
    // The file carries an "xref" table, /Size in its trailer and a
    // "startxref" line.
    bool crossReference = false;
  };

  // The filter EncodeIndirectObjectInternal applies.
  enum FilterType : int32_t { ASCIIHex = 0, ASCII85 = 1, LZW = 2, Flate = 3, RunLength = 4, CCITTFax = 5, DCT = 6 };

  // Starts a new file in an empty, writable stream and writes its header. A
  // valid root identifier (generation 0) is reserved for the root; an invalid
  // one ({0, 0}) lets the constructor pick the lowest free number.
  Forms(IO::Stream::Ptr stream, bool strict, const Format& format, const Compression& compression, ObjID root);
  // Opens the FDF file held by the stream; monitor may be null.
  Forms(IO::Stream::Ptr stream, bool strict, KOB::ProgressMonitor* monitor);
  ~Forms() override;

  ObjectPtr GetObject(const ObjID& id) const override;

  ObjID GetRootObjID() const { return m_root; }
  Format GetFormat() const { return m_format; }
  // Identifiers of the objects in use from table position first on, in table
  // order; the walk stops once more than maximum are listed (0: the table
  // size), so at most maximum + 1 come back.
  void GetExistingIndirectObjects(std::vector<ObjID>& out, size_t first, size_t maximum) const;

  static std::string GetVersionStr(Version version);
  static Version GetVersionInt(const std::string& text);

  // The object as stored (stream data still encoded). References to objects
  // missing from the table are dropped (array elements become null).
  ObjectPtr ReadIndirectObject(const ObjID& id) const;
  bool CheckIfIndirectObjectExists(const ObjID& id) const;
  ObjID CreateIndirectObject();
  void CreateIndirectObject(const ObjID& id);
  // Appends the object; the root gets /Version /1.2 in the written copy.
  void WriteIndirectObject(const ObjID& id, const Object& object);
  // Appends the table section (with the cross-reference flag), the trailer
  // and the end marker. A failure cuts the stream back to its length before
  // the call and leaves the table as it was.
  bool Finalize(KOB::ProgressMonitor* monitor);

  // Gives a stream without /Filter one compressing filter chosen from its
  // description and the compression settings; source resolves references in
  // its dictionary (null: this file). True when a compressing filter ran.
  bool EncodeIndirectObject(Object& object, const ObjectSource* source) const;
  bool EncodeIndirectObjectInternal(Object& object, FilterType filter, bool image, uint32_t width, uint32_t height,
                                    uint8_t bitsPerComponent, const std::string& colorSpace) const;
  // Undoes the whole filter chain and removes the filter keys; false when the
  // stream has no data or no /Filter.
  bool DecodeIndirectObject(Object& object) const;

private:
  CRTEntry& CRTGetEntry(ObjNo number);
  const CRTEntry& CRTGetObjEntry(const ObjID& id) const;
  void CRTSetObjPos(const ObjID& id, int64_t position);
  ObjID CRTGetFreeEntry();
  void CRTGetFreeEntry(const ObjID& id);
  void CRTSave(KOB::ProgressMonitor* monitor);
  void CRTLoad(KOB::ProgressMonitor* monitor);
  int64_t CRTLoadNormal(int64_t offset, KOB::ProgressMonitor* monitor);
  void CRTBuild(KOB::ProgressMonitor* monitor);
  void CRTReadTrailerDic(const Object& trailer);
  void CRTAddEntry(const CRTEntry& entry, bool overwrite);

  ObjectPtr ReadIndirectObjectInternal(const ObjID& id) const;
  void RemoveMissingReferences(Object& object) const;
  void WriteIndirectObjectInternal(const ObjID& id, const Object& object);
  void Append(const std::string& bytes);

  bool m_strict;
  int64_t m_crossRefPos = -1;
  // While loading: table position of each object number added so far, so
  // that a repeated number is found without walking the table.
  std::unordered_map<ObjNo, size_t> m_loadedNumbers;
  std::vector<CRTEntry> m_table;
  ObjID m_root;
  bool m_rootWritten = false;
  IO::Stream::Ptr m_stream;
  Format m_format;
  Compression m_compression;
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
