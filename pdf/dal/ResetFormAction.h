#pragma once
// A reset-form action: the fields it names (or all but them) go back to
// their default values.
#include "pdf/dal/Action.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Document;

class ResetFormAction : public Action {
public:
  typedef std::shared_ptr<ResetFormAction> Ptr;

  // A new action. "MUZ::ERR_WRONG_PARAM" for include with an empty list and
  // for an empty entry. An empty list with include false resets every field.
  ResetFormAction(const std::vector<std::shared_ptr<FormField>>& fields, bool include);
  // "MUZ::ERR_WRONG_PARAM" for an empty dictionary, "MUZ::ERR_INCONSISTENCY"
  // for another kind. Without /Fields every field is reset, whatever /Flags.
  // An entry of /Fields that gives no field object (a dangling reference, an
  // unknown name, a widget on no page) refuses the action with the error of
  // the field reading: nothing is reset rather than a guess at the rest.
  ResetFormAction(ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action, Core::Ptr core);

  std::vector<std::shared_ptr<FormField>> GetFields() const { return m_fields; }
  // True: the list names the fields to reset; false: the fields to keep.
  bool IsInclude() const { return m_include; }
  ADP::Memory::SwapablePtr<ADP::Dictionary_Action> MakeADPObject() const override;

  // Resets the chosen fields of document, each with Reset(true); nothing
  // runs or is sent. "MUZ::ERR_WRONG_PARAM" for no document; with include,
  // "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" when a listed field belongs to
  // another document (checked before any field is reset).
  void Execute(const std::shared_ptr<Document>& document) const;

private:
  std::vector<std::shared_ptr<FormField>> m_fields;
  bool m_include = true;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
