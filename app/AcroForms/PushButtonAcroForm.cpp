#include "app/AcroForms/PushButtonAcroForm.h"

#include "app/AcroForms/AcroFormFlagMaps.h"
#include "pdf/dal/Action.h"

namespace Brevanteclor {
namespace Vyk {

PushButtonAcroForm::PushButtonAcroForm(MUZ::DAL::PushButton::Ptr field, int pageNo, const QTransform& userToPage,
                                       QObject* parent)
    : AcroFormField(field, pageNo, userToPage, parent), m_button(std::move(field)) {}

std::shared_ptr<MUZ::DAL::Action> PushButtonAcroForm::GetLibraryAction() const {
  NativeAccess access(*this);
  return m_button->GetAction();
}

int PushButtonAcroForm::GetActionKind() const {
  const std::shared_ptr<MUZ::DAL::Action> action = GetLibraryAction();
  if (!action)
    return -1;
  NativeAccess access(*this);
  return AcroFormFlagMaps::ActionKindOf(action->GetType());
}

} // namespace Vyk
} // namespace Brevanteclor
