#pragma once
// A metadata stream (/Type /Metadata, /Subtype /XML): the XML packet is the
// stream's data. Held under /Metadata by the catalog, pages, font programs,
// colour profiles and external objects.
#include "pdf/adp/TypedStream.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Stream_Metadata : public TypedStream {
public:
  // A new stream with empty data; written with /Type /Metadata /Subtype /XML.
  Stream_Metadata();
  // "MUZ::ERR_PDF_SYNTAX" unless a Stream, or when /Type or /Subtype is
  // another value; "MUZ::ERR_PDF_OBJECT_DAMAGED" when either is missing.
  Stream_Metadata(Document& document, const COS::ConstObjectPtr& object);

  // For typed pointers: a Stream whose /Type is /Metadata and /Subtype /XML (both present).
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }
};

typedef Memory::SwapablePtr<Stream_Metadata> Stream_MetadataPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
