#pragma once
// An object reference of a structure element (an entry of /K): the object
// (an annotation or an XObject) and its page. /Obj is required.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_Page;
class Name;
class Stub;

class Dictionary_ObjectReference : public TypedDictionary {
public:
  Dictionary_ObjectReference();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_ObjectReference(Document& document, const COS::ConstObjectPtr& object);

  // A dictionary that is an object reference: /Type /OBJR, or no /Type and an /Obj.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  // As the table says; with Obj emptied, the /Obj as read is written, so that
  // what is written always reads back. A new object without Obj:
  // "MUZ::ERR_INCONSISTENCY".
  COS::ObjectPtr SaveSerialize() const override;

  Memory::SwapablePtr<Name> Type;          // any name, kept as read
  Memory::SwapablePtr<Dictionary_Page> Pg; // the page
  Memory::SwapablePtr<Stub> Obj;           // the referenced object, kept as read (required)

private:
  COS::ConstObjectPtr m_objRead; // /Obj as read
};

typedef Memory::SwapablePtr<Dictionary_ObjectReference> Dictionary_ObjectReferencePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
