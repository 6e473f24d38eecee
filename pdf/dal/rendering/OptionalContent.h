#pragma once
// Which optional content a drawing shows: the document's default
// configuration (/OCProperties /D) read once, then asked about groups,
// membership dictionaries, marked-content sections and the /OC of forms,
// images and annotations. Content of a group that is off is not drawn;
// anything the configuration does not name, and every group of a document
// without /OCProperties, is shown.
#include "pdf/adp/Dictionary_OC_Group.h"
#include "pdf/adp/Dictionary_OC_Membership.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/cos/ObjID.h"

#include <string>
#include <unordered_set>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Document;
}
namespace DAL {
class Core;
namespace Rendering {

class OptionalContent {
public:
  // Everything shown.
  OptionalContent() {}
  // The default configuration of core's document; a damaged configuration
  // shows everything it cannot read.
  explicit OptionalContent(Core& core);

  bool HasGroups() const { return m_active; }
  bool IsVisible(const ADP::Memory::SwapablePtr<ADP::Dictionary_OC_Group>& group) const;
  bool IsVisible(const ADP::Memory::SwapablePtr<ADP::Dictionary_OC_Membership>& membership) const;
  // The /OC of a form, image, annotation or widget: a group or a membership.
  bool IsVisible(const ADP::Memory::SwapablePtr<ADP::Dictionary_OC_Group>& group,
                 const ADP::Memory::SwapablePtr<ADP::Dictionary_OC_Membership>& membership) const;
  // A marked-content section tagged /OC whose property list is the named
  // resource; other tags and names the resources lack are shown.
  bool IsSectionVisible(const std::string& tag, const std::string& propertiesName,
                        const ADP::Dictionary_ResourcePtr& resources) const;

private:
  bool IsGroupVisible(const COS::ObjID& id) const;
  // A visibility expression: [/And|/Or|/Not operands...] of groups and
  // nested expressions.
  bool EvaluateExpression(const COS::ConstObjectPtr& expression, uint32_t depth) const;

  typedef std::unordered_set<COS::ObjID, COS::ObjID::Hasher> IdSet;
  bool m_active = false;
  bool m_baseOff = false;
  IdSet m_groups; // every group /OCGs lists
  IdSet m_on;
  IdSet m_off;
  ADP::Document* m_document = nullptr;
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
