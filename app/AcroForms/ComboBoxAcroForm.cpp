/*
 * Translates a combo box's options, flags and selection between library and application types.
 * Reads copy the library's data under a NativeAccess and convert it after the access ends; writes
 * are converted and checked first, so a bad selection type throws before the field is touched.
 */
#include "app/AcroForms/ComboBoxAcroForm.h"

#include "app/AcroForms/AcroFormFlagMaps.h"
#include "app/Common/ErrorTexts.h"

#include <string>

namespace Brevanteclor {
namespace Vyk {

ComboBoxAcroForm::ComboBoxAcroForm(MUZ::DAL::ComboBox::Ptr field, PdfDocument* document, std::shared_ptr<PdfPage> page,
                                   QObject* parent)
    : AcroFormField(field, document, std::move(page), parent), m_combo(std::move(field)) {}

bool ComboBoxAcroForm::GetFlag(ComboBoxFlag flag) {
  NativeAccess access(*this);
  // The enumerators are passed as the map's codes, so the two numberings must stay equal; a
  // mismatch would quietly read another flag.
  return m_combo->GetFlag(AcroFormFlagMaps::ComboBoxFlag(flag));
}

void ComboBoxAcroForm::GetOptions(QVector<QPair<QString, QString>>& options) {
  MUZ::DAL::FormField::Options read;
  {
    NativeAccess access(*this);
    read = m_combo->GetOptions();
  }
  // Options are appended: a caller that wants a fresh list clears it first, or earlier entries
  // stay in front and the positions no longer match selection indexes.
  options.reserve(options.size() + static_cast<int>(read.size()));
  for (const auto& option : read) {
    const QString value = QString::fromStdWString(option.value);
    // An option with the value "A" and no text of its own becomes ("A", "A").
    const QString text = option.isPair ? QString::fromStdWString(option.text) : value;
    options.push_back(qMakePair(value, text));
  }
}

ComboBoxSelection ComboBoxAcroForm::GetSelection() const {
  MUZ::DAL::ComboBox::Selection read;
  {
    NativeAccess access(*this);
    read = m_combo->GetSelection();
  }
  ComboBoxSelection selection;
  // The kind is copied as a number, so the library and ComboBoxSelection must number their kinds
  // alike; an unknown one throws below.
  selection.type = read.kind;
  if (read.kind == ComboBoxSelection::Index)
    selection.index = static_cast<int>(read.index);
  else if (read.kind == ComboBoxSelection::Text)
    selection.text = QString::fromStdWString(read.text);
  else if (read.kind != ComboBoxSelection::None)
    throw KOB::Errors(GetErrorName(ERR_INCONSISTENCY), __PRETTY_FUNCTION__, __LINE__, std::to_wstring(read.kind));
  return selection;
}

void ComboBoxAcroForm::SetSelection(const ComboBoxSelection& selection) {
  MUZ::DAL::ComboBox::Selection write;
  switch (selection.type) {
  case ComboBoxSelection::None: break;
  // A negative index is all bits set: -1 is no value (below), others the
  // field refuses.
  case ComboBoxSelection::Index: write.index = static_cast<size_t>(static_cast<ptrdiff_t>(selection.index)); break;
  case ComboBoxSelection::Text: write.text = selection.text.toStdWString(); break;
  default:
    throw KOB::Errors(GetErrorName(ERR_INCONSISTENCY), __PRETTY_FUNCTION__, __LINE__, std::to_wstring(selection.type));
  }
  // Index 2 goes out as kind Index with index 2, whereas index -1 has its kind changed to None by
  // the next test.
  write.kind = selection.type;
  // No option (index -1) is no value.
  if (selection.type == ComboBoxSelection::Index && selection.index == -1)
    write.kind = ComboBoxSelection::None;
  NativeAccess access(*this);
  m_combo->SetSelection(write);
}

} // namespace Vyk
} // namespace Brevanteclor
