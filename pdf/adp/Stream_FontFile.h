#pragma once
// An embedded font program (/FontFile, /FontFile2, /FontFile3 of a font
// descriptor); the program bytes are the data, not parsed here. Any stream
// is taken; /Type, when present, is an ordinary entry kept as read.
#include "pdf/adp/TypedStream.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Integer;
class Name;
class Stream_Metadata;

class Stream_FontFile : public TypedStream {
public:
  Stream_FontFile();
  // "MUZ::ERR_PDF_SYNTAX" unless a Stream.
  Stream_FontFile(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  // Lengths of the parts of a Type 1 program, as they stand (not compared with the data).
  Memory::SwapablePtr<Integer> Length1;
  Memory::SwapablePtr<Integer> Length2;
  Memory::SwapablePtr<Integer> Length3;
  Memory::SwapablePtr<Name> Subtype; // format of a /FontFile3 program (Type1C, CIDFontType0C, OpenType)
  Memory::SwapablePtr<Stream_Metadata> Metadata;
};

typedef Memory::SwapablePtr<Stream_FontFile> Stream_FontFilePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
