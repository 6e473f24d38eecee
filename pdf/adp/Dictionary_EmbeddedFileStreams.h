#pragma once
// The /EF dictionary of a file specification: the embedded file stream for
// each file-name flavour of the specification.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Stream_File;

class Dictionary_EmbeddedFileStreams : public TypedDictionary {
public:
  Dictionary_EmbeddedFileStreams();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_EmbeddedFileStreams(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  // The stream of the preferred flavour: UF, F, Unix, DOS, Mac (the first set).
  Memory::SwapablePtr<Stream_File> GetFile() const;

  Memory::SwapablePtr<Stream_File> F;
  Memory::SwapablePtr<Stream_File> UF;
  Memory::SwapablePtr<Stream_File> DOS;
  Memory::SwapablePtr<Stream_File> Mac;
  Memory::SwapablePtr<Stream_File> Unix;
};

typedef Memory::SwapablePtr<Dictionary_EmbeddedFileStreams> Dictionary_EmbeddedFileStreamsPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
