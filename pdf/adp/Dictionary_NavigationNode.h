#pragma once
// One step of a page's presentation (/PresSteps of a page): nodes linked both
// ways through /Next and /Prev. Links are bound unread, so a list whose nodes
// name each other does not recurse. /NA and /PA are kept as read.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Name;
class Number;

class Dictionary_NavigationNode : public TypedDictionary {
public:
  Dictionary_NavigationNode();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_NavigationNode(Document& document, const COS::ConstObjectPtr& object);

  // Any Dictionary.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Name> Type;                      // any name, kept as read
  Memory::SwapablePtr<Dictionary_NavigationNode> Next; // the next node
  Memory::SwapablePtr<Dictionary_NavigationNode> Prev; // the previous node
  Memory::SwapablePtr<Number> Dur;                     // seconds to stay at this node
};

typedef Memory::SwapablePtr<Dictionary_NavigationNode> Dictionary_NavigationNodePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
