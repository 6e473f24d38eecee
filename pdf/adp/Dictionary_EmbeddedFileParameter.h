#pragma once
// The /Params dictionary of an embedded file stream: size, creation and
// modification dates, Mac OS information and checksum of the file.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Date;
class Dictionary_MacOS_FileInformation;
class Integer;
class String;

class Dictionary_EmbeddedFileParameter : public TypedDictionary {
public:
  Dictionary_EmbeddedFileParameter();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary. Values of the wrong kind (a
  // date not starting with D:, a size that is no integer) are kept as read.
  Dictionary_EmbeddedFileParameter(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Integer> Size; // the file's size in bytes
  Memory::SwapablePtr<Date> CreationDate;
  Memory::SwapablePtr<Date> ModDate;
  Memory::SwapablePtr<Dictionary_MacOS_FileInformation> Mac;
  Memory::SwapablePtr<String> CheckSum; // MD5 of the file's bytes, 16 bytes
};

typedef Memory::SwapablePtr<Dictionary_EmbeddedFileParameter> Dictionary_EmbeddedFileParameterPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
