#pragma once
// The usage of an optional content group: for what its content is meant
// (creator, language, export, zoom, print, view, user, page element). Each
// sub-dictionary is held as a name-keyed dictionary of its value kinds; the
// creator information is kept as read.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

template <class T> class Dictionary;
template <class T1, class T2> class Dictionary2;
class Name;
class Number;
class Stub;
class TextString;

class Dictionary_OC_Usage : public TypedDictionary {
public:
  typedef Dictionary<Memory::SwapablePtr<Name>> NameMap;
  typedef Dictionary<Memory::SwapablePtr<Number>> NumberMap;
  typedef Dictionary2<Memory::SwapablePtr<TextString>, Memory::SwapablePtr<Name>> TextOrNameMap;
  typedef Dictionary2<Memory::SwapablePtr<Name>, Memory::SwapablePtr<TextString>> NameOrTextMap;

  Dictionary_OC_Usage();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_OC_Usage(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Stub> CreatorInfo;
  Memory::SwapablePtr<TextOrNameMap> Language;
  Memory::SwapablePtr<NameMap> Export;
  Memory::SwapablePtr<NumberMap> Zoom;
  Memory::SwapablePtr<NameMap> Print;
  Memory::SwapablePtr<NameMap> View;
  Memory::SwapablePtr<NameOrTextMap> User;
  Memory::SwapablePtr<NameMap> PageElement;
};

typedef Memory::SwapablePtr<Dictionary_OC_Usage> Dictionary_OC_UsagePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
