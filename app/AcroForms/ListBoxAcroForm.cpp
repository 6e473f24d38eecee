#include "app/AcroForms/ListBoxAcroForm.h"

#include "app/AcroForms/AcroFormFlagMaps.h"
#include "app/Common/ErrorTexts.h"

#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

ListBoxAcroForm::ListBoxAcroForm(MUZ::DAL::ListBox::Ptr field, int pageNo, const QTransform& userToPage,
                                 QObject* parent)
    : AcroFormField(field, pageNo, userToPage, parent), m_list(std::move(field)) {}

bool ListBoxAcroForm::GetFlag(int flag) const {
  const auto libraryFlag = AcroFormFlagMaps::ListBoxFlag(flag);
  NativeAccess access(*this);
  return m_list->GetFlag(libraryFlag);
}

void ListBoxAcroForm::GetOptions(QVector<QPair<QString, QString>>& options) const {
  MUZ::DAL::FormField::Options read;
  {
    NativeAccess access(*this);
    read = m_list->GetOptions();
  }
  options.reserve(options.size() + static_cast<int>(read.size()));
  for (const auto& option : read) {
    const QString value = WStringToQString(option.exportValue);
    const QString text = option.hasText ? WStringToQString(option.text) : value;
    options.push_back(qMakePair(value, text.isEmpty() ? value : text));
  }
}

QVector<int> ListBoxAcroForm::GetSelection() const {
  MUZ::DAL::ListBox::Selection read;
  {
    NativeAccess access(*this);
    read = m_list->GetSelection();
  }
  QVector<int> selection;
  for (int32_t index : read)
    selection.push_back(index);
  std::sort(selection.begin(), selection.end());
  return selection;
}

void ListBoxAcroForm::SetSelection(const QVector<int>& selection) {
  MUZ::DAL::ListBox::Selection write(selection.begin(), selection.end());
  NativeAccess access(*this);
  m_list->SetSelection(write);
}

QVector<int> ListBoxAcroForm::GetDefaultSelection() const {
  MUZ::DAL::ListBox::Selection read;
  {
    NativeAccess access(*this);
    read = m_list->GetDefaultSelection();
  }
  QVector<int> selection;
  for (int32_t index : read)
    selection.push_back(index);
  std::sort(selection.begin(), selection.end());
  return selection;
}

} // namespace Vyk
} // namespace Brevanteclor
