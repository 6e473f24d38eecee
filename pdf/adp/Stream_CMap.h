#pragma once
// An embedded CMap stream (/Type /CMap): the CMap program is the data, not
// parsed here. A Type 0 font holds one under /Encoding; a CMap names the one
// it extends under /UseCMap, by name (a predefined CMap) or as a stream.
#include "pdf/adp/TypedStream.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_CID_SystemInfo;
class Name;

class Stream_CMap : public TypedStream {
public:
  enum WritingMode : int32_t { Horizontal = 0, Vertical = 1 };

  // A new CMap with empty data and name; its creator sets CMapName and
  // CIDSystemInfo (the constructor from a file refuses a CMap without them).
  Stream_CMap();
  // "MUZ::ERR_PDF_SYNTAX" unless a Stream with /Type /CMap ("MUZ::ERR_PDF_OBJECT_DAMAGED"
  // when /Type is missing), when /CMapName is missing or no name, or when
  // /CIDSystemInfo is missing. A /WMode other than 0 or 1 is refused (kept
  // as read, warned): the mode stays Horizontal.
  Stream_CMap(Document& document, const COS::ConstObjectPtr& object);

  // For typed pointers: a Stream whose /Type is present and /CMap.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  std::string CMapName; // name bytes; always written
  Memory::SwapablePtr<Dictionary_CID_SystemInfo> CIDSystemInfo;
  WritingMode WMode = Horizontal; // written only when Vertical (or as read)
  Memory::SwapablePtr<Name> UseCMap_Name;          // a predefined CMap
  Memory::SwapablePtr<Stream_CMap> UseCMap_Stream; // an embedded one (wins when both are set)
};

typedef Memory::SwapablePtr<Stream_CMap> Stream_CMapPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
