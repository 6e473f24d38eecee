#pragma once
// The /ToUnicode stream of a font: a CMap from character codes to Unicode,
// the data not parsed here. /Type may be absent; when present it is /CMap.
#include "pdf/adp/TypedStream.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Stream_Font_ToUnicode : public TypedStream {
public:
  // A new stream; written with /Type /CMap.
  Stream_Font_ToUnicode();
  // "MUZ::ERR_PDF_SYNTAX" unless a Stream whose /Type is absent or /CMap. A
  // stream read without /Type is written back without one.
  Stream_Font_ToUnicode(Document& document, const COS::ConstObjectPtr& object);

  // For typed pointers: a Stream whose /Type is absent or /CMap.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  // A further map this one extends; only a stream is taken (a name is kept as read).
  Memory::SwapablePtr<Stream_Font_ToUnicode> UseCMap;
};

typedef Memory::SwapablePtr<Stream_Font_ToUnicode> Stream_Font_ToUnicodePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
