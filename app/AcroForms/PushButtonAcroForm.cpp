/*
 * Reads and writes a push button's activation action and its three captions through the library
 * field in m_button. Methods that reach the library first open a NativeAccess, which lasts until
 * they return. Actions cross the boundary in both directions: SetAction unwraps the application's
 * object to the library's, and GetAction wraps the library's according to its kind.
 */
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

// The base is initialised before the member, so it gets its copy of field before the pointer is
// moved into m_button.
PushButtonAcroForm::PushButtonAcroForm(MUZ::DAL::PushButton::Ptr field, PdfDocument* document,
                                       std::shared_ptr<PdfPage> page, QObject* parent)
    : AcroFormField(field, document, std::move(page), parent), m_button(std::move(field)) {}

void PushButtonAcroForm::SetAction(const PDFActionPtr& action) {
  // An empty action is refused before the native access is opened, so the button keeps the action
  // it had.
  if (!action)
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
  NativeAccess access(*this);
  m_button->SetAction(action->GetDALAction());
}

PDFActionPtr PushButtonAcroForm::GetAction() const {
  NativeAccess access(*this);
  const std::shared_ptr<MUZ::DAL::Action> action = m_button->GetAction();
  if (!action)
    return PDFActionPtr();
  const int kind = action->GetType();
  // Submit-form and reset-form have model classes of their own and are built here; the five kinds
  // before them share the factory.
  switch (kind) {
  case MUZ::DAL::Action::GoTo:
  case MUZ::DAL::Action::RemoteGoTo:
  case MUZ::DAL::Action::Launch:
  case MUZ::DAL::Action::URI:
  case MUZ::DAL::Action::Rendition: return PDFActionFactory::CreateOwned(action, m_document);
  case MUZ::DAL::Action::SubmitForm: {
    auto submit = std::make_shared<Model::PDF::SubmitAction>(
        std::dynamic_pointer_cast<MUZ::DAL::SubmitFormAction>(action), m_document, nullptr);
    return submit;
  }
  case MUZ::DAL::Action::ResetForm:
    return std::make_shared<Model::PDF::ResetAction>(std::dynamic_pointer_cast<MUZ::DAL::ResetFormAction>(action),
                                                     m_document, nullptr);
  default: break;
  }
  // The caller gets the same empty pointer as for a button with no action; this log line is what
  // tells the two cases apart.
  VYK_LOG << "Not supported Action type: " + QString::number(kind);
  return PDFActionPtr();
}

namespace PushButtonCaptions {

// Opens no NativeAccess itself: the caller must already hold one, as the three caption getters do.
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
  // Converted once, since up to three looks receive it: "Send" with applyToAll writes Normal,
  // Rollover and Down, and without it Normal alone.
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
