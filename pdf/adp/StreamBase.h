#pragma once
// Base of every typed stream class. A stream read from a file keeps its bytes
// as stored (still filtered) and decodes them on first use of its data; while
// nobody sets new data it is written back with its original filters and
// bytes, so that saving never re-encodes (let alone degrades) what nobody
// changed. New data is written decoded and the writer chooses its filters.
#include "pdf/adp/CommonProperties.h"
#include "pdf/adp/UnmodelledEntries.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
class Document;
class Object;
} // namespace COS
namespace ADP {

class StreamBase : public CommonProperties {
public:
  // A new stream with empty data.
  StreamBase();
  // "MUZ::ERR_PDF_SYNTAX" unless object is a Stream. Its data may be decoded
  // already (then it has no /Filter left) or still filtered.
  StreamBase(Document& document, const COS::ConstObjectPtr& object);
  ~StreamBase() override;

  static bool Accepts(Document& document, const COS::Object& object);

  // The decoded data, decoded on the first call. Decoding errors are raised
  // each time (the stored bytes stay as they were); "MUZ::ERR_FILE_NOT_OPEN"
  // once the document is gone.
  const std::string& GetData() const;
  // New decoded data; from now on the stream is written with it.
  void SetData(std::string data);
  // True when SetData gave new data (or the stream is new).
  bool IsDataChanged() const { return !m_stored; }
  // True once the data is decoded and held in memory.
  bool IsDecoded() const { return m_decoded; }
  // The /BitsPerComponent of the decoded stream (a JPEG 2000 codestream
  // gives its own depth there); 0 until stored bytes were decoded, or when
  // the decoded stream has none.
  uint8_t GetDecodedBitsPerComponent() const { return m_decodedBits; }
  // The document whose filters decode the stored bytes from now on: a full
  // rewrite replaces the document's COS document (same objects, same
  // numbers). Nothing for a stream without stored filtered bytes.
  void RebindDecoder(const std::shared_ptr<COS::Document>& cos) noexcept;
  // Drops the decoded copy of filtered stored bytes: a reader that keeps what
  // it made of them (parsed operators, a text) need not keep both, and the
  // next GetData decodes again. Nothing for set data or unfiltered bytes; a
  // reference taken from GetData before is no longer valid afterwards.
  void ForgetDecodedData() const;

  uint64_t GetMemoryFootprint() const override;
  // The stream with its data part and the unmodelled entries.
  COS::ObjectPtr SaveSerialize() const override;

  // Stream dictionary entries the class does not model. /Length, /Filter,
  // /DecodeParms and /DL belong to the data and are never kept here.
  UnmodelledEntries Unmodelled;

protected:
  // The stream's data part for SaveSerialize of a typed class: a Stream with
  // the stored bytes and their /Filter and /DecodeParms when unchanged, or the
  // decoded data and no filter entry. The class adds its keys, then appends
  // Unmodelled.
  COS::ObjectPtr SerializeStreamPart() const;
  // Keeps the stream dictionary's entries whose key is not modelled (the data
  // keys are modelled by this base).
  void KeepUnmodelled(const COS::Object& object, std::initializer_list<const char*> modelled);

private:
  // The stream as read, data still filtered; null for a new stream or once
  // new data was set.
  std::shared_ptr<const COS::Object> m_stored;
  std::weak_ptr<COS::Document> m_cos; // decodes m_stored on demand
  mutable std::string m_data;
  mutable bool m_decoded = true;
  mutable uint8_t m_decodedBits = 0;
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
