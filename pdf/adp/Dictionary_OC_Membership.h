#pragma once
// An optional content membership dictionary (/Type /OCMD): content visible by
// the states of one or more groups, combined by a policy, with an optional
// visibility expression (kept as read).
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

template <class T> class Array;
class Dictionary_OC_Group;
class Stub;

class Dictionary_OC_Membership : public TypedDictionary {
public:
  enum VisibilityPolicy : int32_t { AllOn = 0, AnyOn = 1, AnyOff = 2, AllOff = 3 };
  typedef Array<Memory::SwapablePtr<Dictionary_OC_Group>> GroupList;

  Dictionary_OC_Membership();
  // "MUZ::ERR_PDF_OBJECT_DAMAGED" without /Type, "MUZ::ERR_PDF_SYNTAX" for
  // another /Type or an object that is not a Dictionary.
  Dictionary_OC_Membership(Document& document, const COS::ConstObjectPtr& object);

  // A Dictionary whose /Type is /OCMD.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Dictionary_OC_Group> OCGs_Group; // /OCGs naming one group
  Memory::SwapablePtr<GroupList> OCGs_Array;           // or several (wins when both are set)
  VisibilityPolicy P = AnyOn;                          // written unless AnyOn
  Memory::SwapablePtr<Stub> VE;                        // visibility expression, kept as read
};

typedef Memory::SwapablePtr<Dictionary_OC_Membership> Dictionary_OC_MembershipPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
