#pragma once
// A reset-form action: the fields it names (or all but them) go back to
// their default values. This class reads and writes the action; resetting is
// the form fields' work.
#include "pdf/dal/Action.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class ResetFormAction : public Action {
public:
  typedef std::shared_ptr<ResetFormAction> Ptr;

  // "MUZ::ERR_INCONSISTENCY" for another kind; field-list errors as
  // FormReadFields raises them.
  ResetFormAction(ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action, Core::Ptr core);

  const std::vector<std::shared_ptr<FormField>>& GetFields() const { return m_fields; }
  // True: the list names the fields to reset; false: the fields to keep.
  bool IsInclude() const { return m_include; }
  ADP::Memory::SwapablePtr<ADP::Dictionary_Action> MakeADPObject() const override;

private:
  std::vector<std::shared_ptr<FormField>> m_fields;
  bool m_include = true;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
