#pragma once
// An optional-content configuration (/D and the entries of /Configs of the
// optional content properties): initial states of the groups, the intents
// it applies to, automatic state changes, the order a viewer lists the
// groups in, radio-button sets and locked groups. No name is checked.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

template <class T> class Array;
template <class T1, class T2> class Array2;
class Dictionary_OC_Group;
class Dictionary_UsageApplication;
class Name;
class TextString;

class Dictionary_OC_Configuration : public TypedDictionary {
public:
  typedef Array<Memory::SwapablePtr<Dictionary_OC_Group>> GroupList;
  typedef Array<Memory::SwapablePtr<Dictionary_UsageApplication>> UsageApplicationList;
  // A second level of /Order: a label, or a group.
  typedef Array2<Memory::SwapablePtr<TextString>, Memory::SwapablePtr<Dictionary_OC_Group>> OrderSubList;
  // The top level of /Order: a group, or a sub-list.
  typedef Array2<Memory::SwapablePtr<Dictionary_OC_Group>, Memory::SwapablePtr<OrderSubList>> OrderList;
  typedef Array<Memory::SwapablePtr<GroupList>> RadioButtonGroups;

  Dictionary_OC_Configuration();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_OC_Configuration(Document& document, const COS::ConstObjectPtr& object);

  // Any Dictionary.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<TextString> Name;     // the name shown to a user
  Memory::SwapablePtr<TextString> Creator;  // the application or feature that made it
  Memory::SwapablePtr<ADP::Name> BaseState; // any name, kept as read (ON, OFF, Unchanged are not assumed)
  Memory::SwapablePtr<GroupList> ON;
  Memory::SwapablePtr<GroupList> OFF;
  // The intent names. One name is written as a name (none for View alone, the
  // PDF default), several as an array; an empty list writes no key.
  std::vector<std::string> Intent;
  Memory::SwapablePtr<UsageApplicationList> AS;
  Memory::SwapablePtr<OrderList> Order;
  Memory::SwapablePtr<ADP::Name> ListMode; // any name, kept as read
  Memory::SwapablePtr<RadioButtonGroups> RBGroups;
  Memory::SwapablePtr<GroupList> Locked;
};

typedef Memory::SwapablePtr<Dictionary_OC_Configuration> Dictionary_OC_ConfigurationPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
