#pragma once
// The target of a reference external object (/Ref of a form): the page of
// another PDF file the form stands for. Nothing follows it to that file.
#include "pdf/adp/Array.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class ByteString;
class Dictionary_FileSpecification;
class Integer;
class TextString;

class Dictionary_Reference : public TypedDictionary {
public:
  typedef Array<Memory::SwapablePtr<ByteString>> IdentifierList;

  Dictionary_Reference();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_Reference(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_Reference() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Dictionary_FileSpecification> F; // a file specification string is kept as read
  Memory::SwapablePtr<Integer> Page_Number;            // /Page as a page number (0 is the first page)
  Memory::SwapablePtr<TextString> Page_Label;          // /Page as a page label
  Memory::SwapablePtr<IdentifierList> ID;
};

typedef Memory::SwapablePtr<Dictionary_Reference> Dictionary_ReferencePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
