#pragma once
// A structure element: a node of a tagged document's logical structure tree,
// with its parent, its children (elements, marked-content identifiers,
// marked-content and object references), its page and its attributes.
//
// /P and /K feed one member per kind of value. A /P reference is held unread
// by both parent members (the one whose class does not fit fails on first
// use); a /K reference is resolved and bound by each member whose class takes
// what it leads to. A /K array, an /A dictionary or array and a /C array are
// held by no member and written back as read.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class ByteString;
class Dictionary_MarkedContentReference;
class Dictionary_ObjectReference;
class Dictionary_Page;
class Dictionary_StructureTreeRoot;
class Integer;
class Name;
class Stream;
class String;

class Dictionary_StructureElement : public TypedDictionary {
public:
  Dictionary_StructureElement();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or /StructElem.
  Dictionary_StructureElement(Document& document, const COS::ConstObjectPtr& object);

  // A dictionary whose /Type is absent or /StructElem.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Name> S;                                           // structure type
  Memory::SwapablePtr<Dictionary_StructureTreeRoot> P_StructureTreeRoot; // parent when it is the root
  Memory::SwapablePtr<Dictionary_StructureElement> P_StructureElement;   // parent when it is an element
  Memory::SwapablePtr<ByteString> ID;
  Memory::SwapablePtr<Dictionary_Page> Pg;
  Memory::SwapablePtr<Dictionary_StructureElement> K_StructureElement;             // one child element
  Memory::SwapablePtr<Integer> K_Integer;                                          // one marked-content identifier
  Memory::SwapablePtr<Dictionary_MarkedContentReference> K_MarkedContentReference; // one marked-content reference
  Memory::SwapablePtr<Dictionary_ObjectReference> K_ObjectReference;               // one object reference
  Memory::SwapablePtr<Stream> A_Stream;                                            // attribute object given as a stream
  Memory::SwapablePtr<Name> C_Name;                                                // attribute class given as a name
  Memory::SwapablePtr<Integer> R;                                                  // revision
  Memory::SwapablePtr<String> T;
  Memory::SwapablePtr<String> Lang;
  Memory::SwapablePtr<String> Alt;
  Memory::SwapablePtr<String> E;
  Memory::SwapablePtr<String> ActualText;
};

typedef Memory::SwapablePtr<Dictionary_StructureElement> Dictionary_StructureElementPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
