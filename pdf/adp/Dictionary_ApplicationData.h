#pragma once
// The data one application keeps with a page, a form or the document (an
// entry of a page-piece dictionary) and when it last changed it.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Date;
class Stub;

class Dictionary_ApplicationData : public TypedDictionary {
public:
  Dictionary_ApplicationData();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_ApplicationData(Document& document, const COS::ConstObjectPtr& object);

  // Any Dictionary.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Date> LastModified; // when the application last changed its data
  Memory::SwapablePtr<Stub> Private;      // the application's private data, kept as read
};

typedef Memory::SwapablePtr<Dictionary_ApplicationData> Dictionary_ApplicationDataPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
