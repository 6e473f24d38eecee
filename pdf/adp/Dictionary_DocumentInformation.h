#pragma once
// The document information dictionary (the trailer's /Info, and the /I of an
// article thread): title, author, subject, keywords, creating application,
// producer, dates and trapping state. Entries of other keys (private
// metadata of the producing application) and values refused while reading
// are kept and written back as read.
#include "pdf/adp/TextString.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Date;

class Dictionary_DocumentInformation : public TypedDictionary {
public:
  // Whether the document has been trapped; the numbers are passed by other
  // layers. Unknown, the default, is written as no key.
  enum class Trapped : int32_t { True = 0, False = 1, Unknown = 2 };

  Dictionary_DocumentInformation();
  // "MUZ::ERR_PDF_SYNTAX" unless object is a Dictionary; there is no /Type.
  Dictionary_DocumentInformation(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  // An empty text stands for an absent entry.
  TextString Title;
  TextString Author;
  TextString Subject;
  TextString Keywords;
  TextString Creator;                     // application that made the original document
  TextString Producer;                    // application that made the PDF
  Memory::SwapablePtr<Date> CreationDate; // only strings beginning with "D:" are taken for dates
  Memory::SwapablePtr<Date> ModDate;
  enum Trapped Trapped = static_cast<enum Trapped>(2);
};

typedef Memory::SwapablePtr<Dictionary_DocumentInformation> Dictionary_DocumentInformationPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
