#pragma once
// The related files of a file specification (/RF): for each file-name key a
// flat array of file names and embedded file streams, kept in the order read
// (the name/stream alternation is not enforced).
#include "pdf/adp/Array2.h"
#include "pdf/adp/Stream_File.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class String;

class Dictionary_RelatedFiles : public TypedDictionary {
public:
  // A file name (First) or an embedded file stream (Second).
  typedef Array2<Memory::SwapablePtr<String>, Memory::SwapablePtr<Stream_File>> FileArray;

  Dictionary_RelatedFiles();
  // "MUZ::ERR_PDF_SYNTAX" unless object is a Dictionary.
  Dictionary_RelatedFiles(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_RelatedFiles() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<FileArray> F;
  Memory::SwapablePtr<FileArray> UF;
  Memory::SwapablePtr<FileArray> DOS;
  Memory::SwapablePtr<FileArray> Mac;
  Memory::SwapablePtr<FileArray> Unix;
};

typedef Memory::SwapablePtr<Dictionary_RelatedFiles> Dictionary_RelatedFilesPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
