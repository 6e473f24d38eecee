/*
 * Gives access to a radio button's state, default state, export value and flags, and collects
 * wrappers for all the widgets of its field. The accessors open a NativeAccess and forward to the
 * library button in m_button, converting strings or flag codes where the two sides differ.
 */
#include "app/AcroForms/RadioButtonAcroForm.h"

#include "app/AcroForms/AcroFormFlagMaps.h"
#include "app/Common/ErrorTexts.h"
#include "app/AcroForms/ButtonGroupMembers.h"
#include "app/AcroForms/ButtonGroupWrappers.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/dal/Page.h"

namespace Brevanteclor {
namespace Vyk {

RadioButtonAcroForm::RadioButtonAcroForm(MUZ::DAL::RadioButton::Ptr field, PdfDocument* document,
                                         std::shared_ptr<PdfPage> page, QObject* parent)
    : AcroFormField(field, document, std::move(page), parent), m_button(std::move(field)) {}

bool RadioButtonAcroForm::IsChecked() const {
  NativeAccess access(*this);
  return m_button->IsChecked();
}

void RadioButtonAcroForm::SetChecked(bool on) {
  NativeAccess access(*this);
  m_button->SetChecked(on);
}

QVector<RadioButtonAcroFormPtr> RadioButtonAcroForm::GetFieldsSameGroup() const {
  std::vector<MUZ::DAL::RadioButton::Ptr> members;
  std::vector<quint32> pageNos;
  {
    // The access covers just the library reads; the block closes it before the wrappers are made.
    NativeAccess access(*this);
    members = ButtonGroupMembers(m_button);
    // This button is added by hand to go last. With others A and C and this one B, members becomes
    // A, C, B.
    members.push_back(m_button);
    // Fills pageNos in the order of members, so that one index serves both: if A, C and B lie on
    // pages 0, 2 and 1, pageNos is 0, 2, 1.
    for (const auto& member : members)
      pageNos.push_back(MUZ::DAL::Page(member->GetCore(), member->GetPageDictionary()).GetPageNo());
  }
  return ButtonGroupWrappers<RadioButtonAcroForm>(members, pageNos, m_document);
}

bool RadioButtonAcroForm::IsRadioFlagSet(RadioFlag flag) const {
  NativeAccess access(*this);
  // The application's RadioFlag values are its own numbering, so they go through the map before
  // the library sees them.
  return m_button->GetFlag(AcroFormFlagMaps::RadioFlag(flag));
}

void RadioButtonAcroForm::SetRadioFlag(RadioFlag flag, bool on) {
  NativeAccess access(*this);
  m_button->SetFlag(AcroFormFlagMaps::RadioFlag(flag), on);
}

QString RadioButtonAcroForm::GetExportedValue() const {
  NativeAccess access(*this);
  return KOBStringToQString(m_button->GetExportedValue());
}

void RadioButtonAcroForm::SetExportedValue(const QString& value) {
  NativeAccess access(*this);
  m_button->SetExportedValue(QStringToKOBString(value));
}

bool RadioButtonAcroForm::IsCheckedByDefault() const {
  NativeAccess access(*this);
  return m_button->IsCheckedByDefault();
}

void RadioButtonAcroForm::SetCheckedByDefault(bool on) {
  NativeAccess access(*this);
  m_button->SetCheckedByDefault(on);
}

} // namespace Vyk
} // namespace Brevanteclor
