#pragma once
// Base of the typed stream classes described by a key table: the stream
// dictionary is read and written by the rows of the table exactly as a typed
// dictionary's (TypedDictionary.h: unchanged keys written as read, refused
// and unlisted entries kept), and the data is held by a StreamPayload, which
// keeps the stored bytes with their filters until new data is set.
//
// The entries that belong to the data (/Length, /Filter, /DecodeParms, /DL)
// are the payload's; they are never rows nor kept entries.
//
//   class Stream_X : public TypedStream {
//   public:
//     Stream_X() { SetDefaults(Table()); }
//     Stream_X(Document& d, const COS::ConstObjectPtr& o) : TypedStream(d, o) { ReadStreamKeys(d, o, Table()); }
//     static bool Accepts(Document& d, const COS::Object& o) { return AcceptsStreamTable(d, o, Table()); }
//     ...
//   };
#include "pdf/adp/TypedDictionary.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
class Document;
}
namespace ADP {

class StreamBase;
class StreamPayload;

class TypedStream : public TypedDictionary {
public:
  ~TypedStream() override;

  // The decoded data, decoded on the first call (errors as StreamBase::GetData).
  const std::string& GetData() const;
  // New decoded data; the stream is written with it from now on.
  void SetData(std::string data);
  // True when the data was set anew (or the stream is new).
  bool IsDataChanged() const;
  // The data part, for the document's save (encoding new data, the decoder's
  // document after a full rewrite).
  StreamBase& GetStreamPart();
  const StreamBase& GetStreamPart() const;

  // The data part with its filter entries, then the dictionary's keys as
  // TypedDictionary writes them.
  COS::ObjectPtr SaveSerialize() const override;
  uint64_t GetMemoryFootprint() const override;

  // A Stream that passes the table's creator check of /Type.
  static bool AcceptsStreamTable(Document& document, const COS::Object& object, const KeyTable& table);

protected:
  // A new stream with empty data.
  TypedStream();
  // "MUZ::ERR_WRONG_PARAM" for an empty object, "MUZ::ERR_PDF_SYNTAX" unless
  // a Stream. The derived constructor then calls ReadStreamKeys.
  TypedStream(Document& document, const COS::ConstObjectPtr& object);

  // ReadKeys over the stream dictionary; the data entries stay the payload's.
  void ReadStreamKeys(Document& document, const COS::ConstObjectPtr& object, const KeyTable& table);

  // The filter names of the stored data, outermost first (empty for new data
  // or data without filters).
  std::vector<std::string> GetStoredFilters() const;

private:
  std::shared_ptr<StreamPayload> m_payload;
  std::vector<std::string> m_storedFilters;
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
