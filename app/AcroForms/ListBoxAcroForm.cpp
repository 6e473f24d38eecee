#include "app/AcroForms/ListBoxAcroForm.h"

#include "app/AcroForms/AcroFormFlagMaps.h"
#include "app/AcroForms/ListBoxOptionsData.h"
#include "app/Common/ErrorTexts.h"

namespace Brevanteclor {
namespace Vyk {

ListBoxAcroForm::ListBoxAcroForm(MUZ::DAL::ListBox::Ptr field, PdfDocument* document, std::shared_ptr<PdfPage> page,
                                 QObject* parent)
    : AcroFormField(field, document, std::move(page), parent), m_list(std::move(field)) {}

bool ListBoxAcroForm::GetFlag(ListBoxFlag flag) const {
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
    const QString value = QString::fromStdWString(option.value);
    const QString text = option.isPair ? QString::fromStdWString(option.text) : value;
    options.push_back(qMakePair(value, text));
  }
}

QVector<int> ListBoxAcroForm::GetSelection() const {
  MUZ::DAL::ListBox::Selection read;
  {
    NativeAccess access(*this);
    read = m_list->GetSelection();
  }
  QVector<int> selection;
  for (size_t index : read)
    selection.push_back(static_cast<int>(index));
  return selection;
}

void ListBoxAcroForm::SetSelection(const QVector<int>& selection) {
  // A negative index names no option (refused by the field).
  MUZ::DAL::ListBox::Selection write;
  for (int index : selection)
    write.push_back(static_cast<size_t>(static_cast<ptrdiff_t>(index)));
  NativeAccess access(*this);
  m_list->SetSelection(write);
}

void ListBoxAcroForm::SetOptions(const ListBoxOptionsData& data) {
  MUZ::DAL::FormField::Options options;
  options.reserve(static_cast<size_t>(data.options.size()));
  MUZ::DAL::ListBox::Selection selection;
  for (const ListBoxOptionEntry& entry : data.options) {
    MUZ::DAL::FormField::Option option;
    option.value = entry.exportValue.toStdWString();
    option.isPair = !entry.displayText.isEmpty();
    if (option.isPair)
      option.text = entry.displayText.toStdWString();
    if (entry.selected)
      selection.push_back(options.size());
    options.push_back(std::move(option));
  }
  const auto sort = AcroFormFlagMaps::ListBoxFlag(Sort);
  NativeAccess access(*this);
  // Stored as given: a sorted list would reorder them and the selected
  // indices would name other options.
  m_list->SetFlag(sort, false);
  // MultiSelect before the default selection, which the flag bounds.
  m_list->SetFlag(AcroFormFlagMaps::ListBoxFlag(MultiSelect), data.multiSelect);
  m_list->SetOptions(options);
  m_list->SetDefaultSelection(selection);
  if (data.sort)
    m_list->SetFlag(sort, true);
}

QVector<int> ListBoxAcroForm::GetDefaultSelection() const {
  MUZ::DAL::ListBox::Selection read;
  {
    NativeAccess access(*this);
    read = m_list->GetDefaultSelection();
  }
  QVector<int> selection;
  for (size_t index : read)
    selection.push_back(static_cast<int>(index));
  return selection;
}

} // namespace Vyk
} // namespace Brevanteclor
