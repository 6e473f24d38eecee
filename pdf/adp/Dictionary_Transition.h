#pragma once
// A page transition (/Trans of a page): style, duration, dimension, motion,
// direction, scale and opacity flag, each kept as its typed value.
// /Type is an ordinary member: a file's odd /Type is kept, never refused.
// /Di is a number of degrees or the name /None: one member per form.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Boolean;
class Name;
class Number;

class Dictionary_Transition : public TypedDictionary {
public:
  Dictionary_Transition();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_Transition(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<ADP::Name> Type;       // normally /Trans; not checked
  Memory::SwapablePtr<ADP::Name> S;          // style
  Memory::SwapablePtr<ADP::Number> D;        // duration in seconds
  Memory::SwapablePtr<ADP::Name> Dm;         // dimension: /H or /V
  Memory::SwapablePtr<ADP::Name> M;          // motion: /I or /O
  Memory::SwapablePtr<ADP::Number> DiNumber; // direction in degrees (number form)
  Memory::SwapablePtr<ADP::Name> DiName;     // direction as a name (normally /None)
  Memory::SwapablePtr<ADP::Number> SS;       // scale of the fly transition
  Memory::SwapablePtr<ADP::Boolean> B;       // fly area opaque
};

typedef Memory::SwapablePtr<Dictionary_Transition> Dictionary_TransitionPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
