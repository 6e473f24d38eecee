#pragma once
// The interactive form of a document (the catalog's /AcroForm): the root
// fields, the calculation order, the default resources and appearance shared
// by all fields, and the XFA data. /Fields is always written, also empty.
// Entries the class does not model are written back as read.
#include "pdf/adp/Array.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

template <class T1, class T2> class FixedArray2;
class Dictionary_Resource;
class Integer;
class Stream;
class String;
class Stub;
class TextString;

class Dictionary_InteractiveForm : public TypedDictionary {
public:
  typedef Array<Dictionary_InteractiveForm_FieldPtr> FieldList;
  // The XFA packets: a packet name and its stream, name first.
  typedef FixedArray2<Memory::SwapablePtr<TextString>, Memory::SwapablePtr<Stream>> PacketList;

  Dictionary_InteractiveForm();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary. No /Type is tested.
  Dictionary_InteractiveForm(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  FieldList Fields;                            // the root fields, held by value; an entry may be empty
  bool NeedAppearances = false;                // written only when true
  uint32_t SigFlags = 0;                       // written only when not 0
  Memory::SwapablePtr<FieldList> CO;           // calculation order
  Memory::SwapablePtr<Dictionary_Resource> DR; // default resources
  Memory::SwapablePtr<String> DA;
  Memory::SwapablePtr<Integer> Q;
  Memory::SwapablePtr<Stream> XFA_Stream;    // the XFA data as one stream
  Memory::SwapablePtr<PacketList> XFA_Array; // or as packets (wins when both are set)

private:
  friend struct Dictionary_InteractiveFormAccess;
  // A form read without /Fields gets none written while it has no fields,
  // so that rewriting an unedited form changes nothing.
  bool m_readWithoutFields = false;
};

typedef Memory::SwapablePtr<Dictionary_InteractiveForm> Dictionary_InteractiveFormPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
