#pragma once
// A target dictionary of an embedded go-to action: the way from the current
// document to an embedded (or the parent) document, step by step through /T.
// /P and /A each have two forms (a number or a name); one member per form,
// read with checkKind so that a value lands in the member of its kind.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class ByteString;
class Integer;
class Name;
class String;

class Dictionary_Target : public TypedDictionary {
public:
  Dictionary_Target();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_Target(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<ADP::Name> R;              // relationship: /P parent or /C child
  Memory::SwapablePtr<ADP::ByteString> N;        // name of the embedded file in the EmbeddedFiles tree
  Memory::SwapablePtr<ADP::Integer> PInteger;    // page number (integer form)
  Memory::SwapablePtr<ADP::ByteString> PString;  // named destination (string form)
  Memory::SwapablePtr<ADP::Integer> AInteger;    // annotation index on the page (integer form)
  Memory::SwapablePtr<ADP::String> AString;      // annotation name (string form)
  Memory::SwapablePtr<ADP::Dictionary_Target> T; // the next step
};

typedef Memory::SwapablePtr<Dictionary_Target> Dictionary_TargetPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
