#include "app/AcroForms/PushButtonAcroForm.h"

#include "app/AcroForms/AcroFormFlagMaps.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Model/PDF/ResetAction.h"
#include "app/Model/PDF/SubmitAction.h"
#include "app/Wrappers/Actions/PDFAction.h"
#include "app/Wrappers/Actions/PDFActionFactory.h"
#include "pdf/dal/Action.h"
#include "pdf/dal/ResetFormAction.h"
#include "pdf/dal/SubmitFormAction.h"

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

PDFActionPtr PushButtonAcroForm::GetAction(PdfDocument* document) const {
  const std::shared_ptr<MUZ::DAL::Action> action = GetLibraryAction();
  if (!action)
    return PDFActionPtr();
  NativeAccess access(*this);
  const int kind = action->GetType();
  switch (kind) {
  case MUZ::DAL::Action::GoTo:
  case MUZ::DAL::Action::RemoteGoTo:
  case MUZ::DAL::Action::Launch:
  case MUZ::DAL::Action::URI:
  case MUZ::DAL::Action::Rendition: return PDFActionFactory::CreateOwned(action, document);
  case MUZ::DAL::Action::SubmitForm: {
    auto submit =
        std::make_shared<SubmitAction>(std::dynamic_pointer_cast<MUZ::DAL::SubmitFormAction>(action), document);
    // Owned by the pointer alone: the document must not delete it as well.
    submit->setParent(nullptr);
    return submit;
  }
  case MUZ::DAL::Action::ResetForm:
    return std::make_shared<Model::PDF::ResetAction>(std::dynamic_pointer_cast<MUZ::DAL::ResetFormAction>(action),
                                                     document, nullptr);
  default: break;
  }
  VYK_LOG << "Not supported Action type: " + QString::number(kind);
  return PDFActionPtr();
}

namespace PushButtonCaptions {

QString Get(const MUZ::DAL::PushButton& button, MUZ::DAL::FormField::Appearance look) {
  return QString::fromStdWString(button.GetCaption(look));
}

} // namespace PushButtonCaptions

QString PushButtonAcroForm::GetNormalCaption() const {
  NativeAccess access(*this);
  return PushButtonCaptions::Get(*m_button, MUZ::DAL::FormField::Normal);
}

QString PushButtonAcroForm::GetRolloverCaption() const {
  NativeAccess access(*this);
  return PushButtonCaptions::Get(*m_button, MUZ::DAL::FormField::Rollover);
}

QString PushButtonAcroForm::GetDownCaption() const {
  NativeAccess access(*this);
  return PushButtonCaptions::Get(*m_button, MUZ::DAL::FormField::Down);
}

void PushButtonAcroForm::SetNormalCaption(const QString& caption, bool applyToAll) {
  NativeAccess access(*this);
  const std::wstring text = caption.toStdWString();
  m_button->SetCaption(MUZ::DAL::FormField::Normal, text);
  if (applyToAll) {
    m_button->SetCaption(MUZ::DAL::FormField::Rollover, text);
    m_button->SetCaption(MUZ::DAL::FormField::Down, text);
  }
}

void PushButtonAcroForm::SetRolloverCaption(const QString& caption) {
  NativeAccess access(*this);
  m_button->SetCaption(MUZ::DAL::FormField::Rollover, caption.toStdWString());
}

void PushButtonAcroForm::SetDownCaption(const QString& caption) {
  NativeAccess access(*this);
  m_button->SetCaption(MUZ::DAL::FormField::Down, caption.toStdWString());
}

} // namespace Vyk
} // namespace Brevanteclor
