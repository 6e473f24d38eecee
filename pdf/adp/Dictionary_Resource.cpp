#include "pdf/adp/Dictionary_Resource.h"

#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_OC_Group.h"
#include "pdf/adp/Dictionary_OC_Membership.h"
#include "pdf/adp/Dictionary_Pattern_Type2.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Shading.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_Pattern_Type1.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/Stream_XObject_Image.h"
#include "pdf/adp/Stream_XObject_PostScript.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/TypedContainerSupport.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"

#include <type_traits>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_ResourceDetail {
using KeyRulesSupport::Member;

template <class T> bool HoldsNothing(const Dictionary<T>& category) {
  return category.items.empty() && category.Unmodelled.IsEmpty();
}
template <class T1, class T2> bool HoldsNothing(const Dictionary2<T1, T2>& category) {
  return category.items1.empty() && category.items2.empty() && category.Unmodelled.IsEmpty();
}
template <class T1, class T2, class T3> bool HoldsNothing(const Dictionary3<T1, T2, T3>& category) {
  return category.items1.empty() && category.items2.empty() && category.items3.empty() && category.Unmodelled.IsEmpty();
}

// A category: a dictionary (or a Reference to one) of named entries. Entries
// are built leniently: one whose class refuses it, or whose direct object
// fails to build, stays out of the maps, kept as read, with a warning. A
// category value that is no dictionary is refused as a whole (kept as read).
template <auto M>
bool ReadCategory(const KeyRule& rule, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                  bool) {
  auto& category = Member<M>(object);
  category = std::remove_reference_t<decltype(category)>();
  if (!category.Fill(document, value, false))
    return false;
  for (const COS::DicItem& item : category.Unmodelled.GetEntries())
    Warn(std::string("Dictionary_Resource /") + rule.key + " /" + item.key + ": entry refused, kept as read");
  return true;
}

template <auto M> COS::ObjectPtr WriteCategory(const KeyRule&, const TypedDictionary& object) {
  const auto& category = Member<M>(object);
  return HoldsNothing(category) ? nullptr : category.SaveSerialize();
}

template <auto M> void ResetCategory(const KeyRule&, TypedDictionary& object) {
  auto& category = Member<M>(object);
  category = std::remove_reference_t<decltype(category)>();
}

template <auto M> void WalkCategory(const KeyRule&, TypedDictionary& object, TypedWalker& walker) {
  WalkTypedMembers(Member<M>(object), walker);
}

template <auto M> KeyRule Category(const char* key, const char* version) {
  return Keys::Custom(key, &ReadCategory<M>, &WriteCategory<M>, &ResetCategory<M>, KeyNeed::Optional, version,
                      &WalkCategory<M>);
}

// /ProcSet: the names of an array, in order; elements of other kinds are
// skipped (an unchanged list writes the array back as read).
bool ReadProcSet(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value, bool) {
  std::vector<std::string>& list = static_cast<Dictionary_Resource&>(object).ProcSet;
  list.clear();
  const COS::ConstObjectPtr array = TypedContainerSupport::FollowContainer(document, value, true, false);
  if (!array)
    return false;
  const uint64_t count = TypedContainerSupport::ArraySize(array);
  list.reserve(count);
  for (uint64_t i = 0; i < count; ++i) {
    std::string name;
    const COS::ConstObjectPtr element = TypedContainerSupport::ArrayElement(array, i);
    if (element && GetName(document, element, name, false))
      list.push_back(std::move(name));
  }
  return true;
}

COS::ObjectPtr WriteProcSet(const KeyRule&, const TypedDictionary& object) {
  const std::vector<std::string>& list = static_cast<const Dictionary_Resource&>(object).ProcSet;
  return list.empty() ? nullptr : MakeCOSNameArray(list);
}

void ResetProcSet(const KeyRule&, TypedDictionary& object) {
  static_cast<Dictionary_Resource&>(object).ProcSet.clear();
}
} // namespace Dictionary_ResourceDetail

Dictionary_Resource::Dictionary_Resource() { SetDefaults(Table()); }

Dictionary_Resource::Dictionary_Resource(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

Dictionary_Resource::~Dictionary_Resource() {}

bool Dictionary_Resource::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Resource::Table() {
  typedef Dictionary_Resource C;
  using namespace Dictionary_ResourceDetail;
  static const KeyTable table{
      "Dictionary_Resource",
      nullptr,
      CreatorCheck::None,
      TypeWrite::Always,
      {
          Category<&C::ExtGState>("ExtGState", "1.2"),
          Category<&C::ColorSpace>("ColorSpace", "1.1"),
          Category<&C::Pattern>("Pattern", "1.2"),
          Category<&C::Shading>("Shading", "1.3"),
          Category<&C::XObject>("XObject", "1.0"),
          Category<&C::Font>("Font", "1.0"),
          Keys::Custom("ProcSet", &ReadProcSet, &WriteProcSet, &ResetProcSet, KeyNeed::Optional, "1.0"),
          Category<&C::Properties>("Properties", "1.2"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
