#pragma once
// The outline root and every outline item (bookmark) below it: the links of
// the tree, the title, the destination or action, colour and style. Links
// given as references are bound unread, so reading one item loads none of
// its neighbours. No /Type is tested; /Type is kept as read.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class ByteString;
class Destination;
class Dictionary_Action;
class Integer;
class Name;
class TextString;

class Dictionary_Outline : public TypedDictionary {
public:
  Dictionary_Outline();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_Outline(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Name> Type;
  Memory::SwapablePtr<Dictionary_Outline> First; // first child
  Memory::SwapablePtr<Dictionary_Outline> Last;  // last child
  Memory::SwapablePtr<Integer> Count;
  Memory::SwapablePtr<TextString> Title;
  Memory::SwapablePtr<Dictionary_Outline> Parent;
  Memory::SwapablePtr<Dictionary_Outline> Prev;
  Memory::SwapablePtr<Dictionary_Outline> Next;
  Memory::SwapablePtr<Destination> Dest_Destination; // explicit destination
  Memory::SwapablePtr<Name> Dest_Name;               // named destination as a name
  Memory::SwapablePtr<ByteString> Dest_ByteString;   // named destination as a string
  Memory::SwapablePtr<Dictionary_Action> A;          // the item's action
  std::vector<double> C;                             // colour; empty: no /C
  uint32_t F = 0;                                    // style flags; 0: no /F
};

typedef Memory::SwapablePtr<Dictionary_Outline> Dictionary_OutlinePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
