#pragma once
// The Windows-specific parameters of a launch action (/Win): application
// file, folder, operation and parameters. They are read and written back with
// the action; nothing in this library ever starts a program from them.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class ByteString;
class String;

class Dictionary_WindowsLaunchParameter : public TypedDictionary {
public:
  Dictionary_WindowsLaunchParameter();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_WindowsLaunchParameter(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<ADP::ByteString> F; // file name of the application or document
  Memory::SwapablePtr<ADP::ByteString> D; // default folder
  Memory::SwapablePtr<ADP::String> O;     // operation: open or print (not checked, no default filled in)
  Memory::SwapablePtr<ADP::ByteString> P; // parameter string
};

typedef Memory::SwapablePtr<Dictionary_WindowsLaunchParameter> Dictionary_WindowsLaunchParameterPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
