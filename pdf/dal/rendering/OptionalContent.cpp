/*
 * Decides whether optional content of a document is shown. The constructor reads the catalog's
 * optional content properties once into sets of object IDs, and the const queries then work from
 * those sets. A section's property name leads to a group or a membership; a membership is settled
 * by its expression or, failing that, by counting its visible groups, and both ways end in the
 * same test of one group's ID. Without such properties the object stays inactive and its
 * visibility queries answer true.
 */
#include "pdf/dal/rendering/OptionalContent.h"

#include "pdf/adp/Array.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_OC_Configuration.h"
#include "pdf/adp/Dictionary_OC_Properties.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/TypedContainerSupport.h"
#include "pdf/cos/Object.h"
#include "pdf/dal/Core.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

namespace OptionalContentDetail {

typedef ADP::Array<ADP::Memory::SwapablePtr<ADP::Dictionary_OC_Group>> GroupList;

// Groups are known by object ID alone, so a direct group cannot be matched later and is left out.
template <class Set> void AddGroups(const ADP::Memory::SwapablePtr<GroupList>& list, Set& to) {
  if (list.IsEmpty())
    return;
  for (const auto& group : *list)
    if (!group.IsEmpty() && group.IsIndirect())
      to.insert(group.GetObjID());
}

// Expressions deeper than this are taken as shown rather than walked.
constexpr uint32_t kMaxExpressionDepth = 32;

} // namespace OptionalContentDetail

OptionalContent::OptionalContent(Core& core) {
  using namespace OptionalContentDetail;
  try {
    const auto& catalog = core.GetCatalog();
    if (catalog.IsEmpty() || catalog->OCProperties.IsEmpty())
      return;
    const ADP::Dictionary_OC_Properties& properties = *catalog->OCProperties;
    // The pointer is kept for resolving references in expressions, so the core's document must
    // outlive this object.
    m_document = &core.GetDocument();
    m_active = true;
    AddGroups(properties.OCGs, m_groups);
    if (properties.D.IsEmpty())
      return;
    const ADP::Dictionary_OC_Configuration& config = *properties.D;
    // Any base state other than OFF, or none, counts as on.
    m_baseOff = !config.BaseState.IsEmpty() && config.BaseState->text == "OFF";
    AddGroups(config.ON, m_on);
    AddGroups(config.OFF, m_off);
  } catch (const KOB::Errors&) {
    // A configuration that cannot be read hides nothing.
    m_on.clear();
    m_off.clear();
    m_baseOff = false;
  }
}

// OFF is tested first, so a group in both lists is hidden. With the base state OFF and groups 5
// and 6 listed but only 5 in ON, 5 is shown, 6 is hidden and an unlisted 9 is shown.
bool OptionalContent::IsGroupVisible(const COS::ObjID& id) const {
  if (m_off.count(id))
    return false;
  if (!m_baseOff || m_on.count(id))
    return true;
  // A group the document does not list is not part of the configuration.
  return m_groups.count(id) == 0;
}

bool OptionalContent::IsVisible(const ADP::Memory::SwapablePtr<ADP::Dictionary_OC_Group>& group) const {
  if (!m_active || group.IsEmpty() || !group.IsIndirect())
    return true;
  return IsGroupVisible(group.GetObjID());
}

bool OptionalContent::IsVisible(const ADP::Memory::SwapablePtr<ADP::Dictionary_OC_Membership>& membership) const {
  typedef ADP::Dictionary_OC_Membership Membership;
  if (!m_active || membership.IsEmpty())
    return true;
  try {
    const Membership& m = *membership;
    // An expression takes precedence: the groups and the policy P are then not looked at.
    if (!m.VE.IsEmpty() && m.VE->Value)
      return EvaluateExpression(m.VE->Value, 0);
    std::vector<COS::ObjID> groups;
    if (!m.OCGs_Array.IsEmpty()) {
      for (const auto& group : *m.OCGs_Array)
        if (!group.IsEmpty() && group.IsIndirect())
          groups.push_back(group.GetObjID());
    } else if (!m.OCGs_Group.IsEmpty() && m.OCGs_Group.IsIndirect()) {
      groups.push_back(m.OCGs_Group.GetObjID());
    }
    // Must come before the switch, where a count of 0 out of 0 would fail the default policy and
    // hide the content.
    if (groups.empty())
      return true;
    size_t on = 0;
    for (const COS::ObjID& id : groups)
      on += IsGroupVisible(id) ? 1 : 0;
    // With two of three groups visible, AllOn and AllOff give false, AnyOff and the default give
    // true.
    switch (m.P) {
    case Membership::AllOn: return on == groups.size();
    case Membership::AnyOff: return on < groups.size();
    case Membership::AllOff: return on == 0;
    default: return on > 0;
    }
  } catch (const KOB::Errors&) {
    return true;
  }
}

bool OptionalContent::IsVisible(const ADP::Memory::SwapablePtr<ADP::Dictionary_OC_Group>& group,
                                const ADP::Memory::SwapablePtr<ADP::Dictionary_OC_Membership>& membership) const {
  if (!group.IsEmpty())
    return IsVisible(group);
  return IsVisible(membership);
}

// Returns true for what it cannot interpret; inside a Not that value is inverted like any other.
// The outermost call has depth 0, so levels 0 to 32 are evaluated, which also ends an array that
// refers back to itself.
bool OptionalContent::EvaluateExpression(const COS::ConstObjectPtr& expression, uint32_t depth) const {
  if (!expression || depth > OptionalContentDetail::kMaxExpressionDepth || !m_document)
    return true;
  COS::ConstObjectPtr value = expression;
  if (value->type == COS::Object::Type::Reference) {
    // A reference is either a group or an indirect array. Listed groups are answered by ID without
    // being resolved.
    if (m_groups.count(value->id))
      return IsGroupVisible(value->id);
    COS::ConstObjectPtr array = ADP::TypedContainerSupport::FollowContainer(*m_document, value, true, false);
    if (!array)
      return IsGroupVisible(value->id);
    value = array;
  }
  if (value->type != COS::Object::Type::Array || value->array.IsEmpty())
    return true;
  const COS::ConstObjectPtr op = value->array.Get(0);
  if (!op || op->type != COS::Object::Type::Name)
    return true;
  const std::string& name = op->text;
  const uint64_t n = value->array.Size();
  if (name == "Not")
    return n < 2 ? true : !EvaluateExpression(value->array.Get(1), depth + 1);
  const bool isAnd = name == "And";
  if (!isAnd && name != "Or")
    return true;
  bool any = false;
  for (uint64_t i = 1; i < n; ++i) {
    const COS::ConstObjectPtr operand = value->array.Get(i);
    // A null operand is skipped and does not count as present.
    if (!operand || operand->type == COS::Object::Type::Null)
      continue;
    const bool visible = EvaluateExpression(operand, depth + 1);
    any = true;
    if (isAnd && !visible)
      return false;
    if (!isAnd && visible)
      return true;
  }
  // Reached when no operand decided early: And is then true, while Or is false if it had an
  // operand and true if it had none.
  return isAnd || !any;
}

bool OptionalContent::IsSectionVisible(const std::string& tag, const std::string& propertiesName,
                                       const ADP::Dictionary_ResourcePtr& resources) const {
  if (!m_active || tag != "OC" || propertiesName.empty() || resources.IsEmpty())
    return true;
  try {
    const auto& properties = resources->Properties;
    // Groups are searched before memberships, so a name found in both is settled by the group.
    const auto group = properties.items1.find(propertiesName);
    if (group != properties.items1.end())
      return IsVisible(group->second);
    const auto membership = properties.items2.find(propertiesName);
    if (membership != properties.items2.end())
      return IsVisible(membership->second);
  } catch (const KOB::Errors&) {
  }
  return true;
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
