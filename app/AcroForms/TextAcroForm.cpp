/*
 * Passes a text field's value, default value, maximum length and flags between Qt types and the
 * library's field. Every library call on m_text after construction is made while a NativeAccess on
 * this object is alive.
 */
#include "app/AcroForms/TextAcroForm.h"

#include "app/AcroForms/AcroFormFlagMaps.h"
#include "app/Common/ErrorTexts.h"

#include <limits>

namespace Brevanteclor {
namespace Vyk {

TextAcroForm::TextAcroForm(MUZ::DAL::Text::Ptr field, PdfDocument* document, std::shared_ptr<PdfPage> page,
                           QObject* parent)
    : AcroFormField(field, document, std::move(page), parent), m_text(std::move(field)) {}

QString TextAcroForm::GetText() const {
  NativeAccess access(*this);
  return KOBStringToQString(m_text->GetText());
}

void TextAcroForm::SetText(const QString& text) {
  // Asked before this method takes its own NativeAccess, since GetMaxLen makes one itself. With a
  // maximum of 5, "abcdefg" is stored as "abcde"; a maximum of 0 cuts nothing.
  const int maxLen = GetMaxLen();
  const QString kept = maxLen > 0 && text.size() > maxLen ? text.left(maxLen) : text;
  NativeAccess access(*this);
  m_text->SetText(QStringToKOBString(kept));
}

int TextAcroForm::GetMaxLen() const {
  NativeAccess access(*this);
  const int64_t maxLen = m_text->GetMaxLen();
  // Zero and negative lengths both become 0, and a length beyond the int range is held at the
  // largest int instead of wrapping to a wrong limit.
  if (maxLen <= 0)
    return 0;
  return maxLen > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(maxLen);
}

bool TextAcroForm::IsTextFlagSet(TextFlag flag) const {
  const auto libraryFlag = AcroFormFlagMaps::TextFlag(flag);
  NativeAccess access(*this);
  return m_text->GetFlag(libraryFlag);
}

void TextAcroForm::SetTextFlag(TextFlag flag, bool on) {
  const auto libraryFlag = AcroFormFlagMaps::TextFlag(flag);
  NativeAccess access(*this);
  m_text->SetFlag(libraryFlag, on);
}

bool TextAcroForm::IsMultilineEditor() const { return IsTextFlagSet(Multiline) && !IsTextFlagSet(Password); }

QString TextAcroForm::GetDefaultText() const {
  NativeAccess access(*this);
  return KOBStringToQString(m_text->GetDefaultText());
}

void TextAcroForm::SetDefaultText(const QString& text) {
  NativeAccess access(*this);
  // Comparison and write share one access.
  if (KOBStringToQString(m_text->GetDefaultText()) == text)
    return;
  m_text->SetDefaultText(QStringToKOBString(text));
}

} // namespace Vyk
} // namespace Brevanteclor
