#pragma once
// An embedded file stream (/Type /EmbeddedFile): the file's bytes are the
// data; /Subtype is its MIME type as a name and /Params its size, dates,
// Mac OS information and checksum.
#include "pdf/adp/TypedStream.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_EmbeddedFileParameter;
class Name;

class Stream_File : public TypedStream {
public:
  // A new embedded file with empty data; written with /Type /EmbeddedFile.
  Stream_File();
  // "MUZ::ERR_PDF_SYNTAX" unless a Stream whose /Type is absent or
  // /EmbeddedFile. A stream read without /Type is written back without one.
  Stream_File(Document& document, const COS::ConstObjectPtr& object);

  // For typed pointers: a Stream whose /Type is absent or /EmbeddedFile.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Name> Subtype; // MIME media type, e.g. text#2Fplain
  Memory::SwapablePtr<Dictionary_EmbeddedFileParameter> Params;
};

typedef Memory::SwapablePtr<Stream_File> Stream_FilePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
