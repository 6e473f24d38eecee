#pragma once
// The optional content properties of a document (the catalog's
// /OCProperties): every group, the default configuration and the alternate
// ones.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

template <class T> class Array;
class Dictionary_OC_Group;
class Dictionary_OC_Configuration;

class Dictionary_OC_Properties : public TypedDictionary {
public:
  typedef Array<Memory::SwapablePtr<Dictionary_OC_Group>> GroupList;
  typedef Array<Memory::SwapablePtr<Dictionary_OC_Configuration>> ConfigurationList;

  Dictionary_OC_Properties();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_OC_Properties(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<GroupList> OCGs;
  Memory::SwapablePtr<Dictionary_OC_Configuration> D; // the default configuration
  Memory::SwapablePtr<ConfigurationList> Configs;
};

typedef Memory::SwapablePtr<Dictionary_OC_Properties> Dictionary_OC_PropertiesPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
