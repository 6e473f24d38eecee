// The form fields of a PdfPage as the application's field wrappers, their
// names, and the parts of the page's text a rectangle covers.
#include "app/AcroForms/AcroFormField.h"
#include "app/AcroForms/MakeAcroFormField.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Views/RenderingAbortEvent.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"
#include "pdf/dal/content/ContentEditor.h"
#include "pdf/dal/forms/FormField.h"
#include "pdf/dal/text/TextBlock.h"
#include "pdf/dal/text/TextToken.h"

#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

namespace {
const char kPageFieldsSource[] = "Vyk/Wrappers/pdfpage";

// Logs and copies the failure into errors (never cleared first).
void ReportFieldFailure(KOB::Errors* errors, const char* function, int line, const KOB::Errors* caught,
                        const char* unknownText = "Some unknown exception is caught") {
  if (caught) {
    VYK_LOG << kPageFieldsSource << QString::number(line) << function << ErrorsToQString(*caught);
    if (errors)
      *errors = *caught;
    return;
  }
  VYK_LOG << kPageFieldsSource << QString::number(line) << function << unknownText;
  if (errors)
    *errors = KOB::Errors(GetErrorName(ERR_UNKNOWN), function, line);
}
} // namespace

std::shared_ptr<PdfPage> PdfPage::SharedPdfPage() const {
  // Pages are made by the document as shared objects (GetPdfPage); the
  // field objects keep theirs alive.
  return std::const_pointer_cast<PdfPage>(std::static_pointer_cast<const PdfPage>(shared_from_this()));
}

std::shared_ptr<AcroFormField> PdfPage::GetFormField(quint32 index, KOB::Errors* errors) {
  try {
    MUZ::DAL::FormField::Ptr field;
    int32_t kind = 0;
    {
      ConversionDocument::NativeAccess access(m_pdfDocument);
      field = m_page->GetFormField(index);
      if (field)
        kind = field->GetType();
    }
    if (!field)
      return nullptr;
    return MakeAcroFormField(field, kind, m_pdfDocument, SharedPdfPage());
  } catch (const KOB::Errors& e) {
    ReportFieldFailure(errors, __PRETTY_FUNCTION__, __LINE__, &e);
    throw;
  } catch (...) {
    ReportFieldFailure(errors, __PRETTY_FUNCTION__, __LINE__, nullptr, "Some unknown exception is caught, retrow it");
    throw KOB::Errors(GetErrorName(ERR_UNKNOWN), __PRETTY_FUNCTION__, __LINE__);
  }
}

quint64 PdfPage::GetChangeCount() const {
  ConversionDocument::NativeAccess access(m_pdfDocument);
  return m_page->GetCore()->GetDocument().GetChangeCount();
}

bool PdfPage::RenderFormFields(QVector<QVector<QImage>>& images, qreal scaleX, qreal scaleY, qreal pixelsPerPointX,
                               qreal pixelsPerPointY, const std::shared_ptr<RenderingAbortEvent>& abort,
                               quint64& changeCount) const {
  images.clear();
  std::vector<MUZ::DAL::FormField::Ptr> native;
  {
    ConversionDocument::NativeAccess access(m_pdfDocument);
    changeCount = m_page->GetCore()->GetDocument().GetChangeCount();
    native = m_page->EnumerateFormFields();
  }
  const std::shared_ptr<PdfPage> self = SharedPdfPage();
  images.reserve(int(native.size()));
  for (const MUZ::DAL::FormField::Ptr& field : native) {
    // A GUI edit waiting for the lock asks the job to give way: what was
    // drawn so far is dropped and the items draw their own looks.
    if (abort && abort->IsAborted())
      return false;
    // The normal look only: most fields are never hovered or pressed, and
    // their items draw those looks when first shown.
    QVector<QImage> looks(1);
    try {
      if (const AcroFormPtr wrapper = MakeAcroFormField(field, m_pdfDocument, self))
        wrapper->RenderImages(looks, scaleX, scaleY, pixelsPerPointX, pixelsPerPointY);
    } catch (const KOB::Errors& e) {
      // A field that cannot be drawn shows nothing and stays usable.
      ReportFieldFailure(nullptr, __PRETTY_FUNCTION__, __LINE__, &e);
      looks = QVector<QImage>(1);
    }
    images.push_back(looks);
  }
  return GetChangeCount() == changeCount;
}

quint32 PdfPage::GetNumberOfFormFields(KOB::Errors* errors) const {
  try {
    ConversionDocument::NativeAccess access(m_pdfDocument);
    return m_page->GetFormFieldsNum();
  } catch (const KOB::Errors& e) {
    ReportFieldFailure(errors, __PRETTY_FUNCTION__, __LINE__, &e);
  } catch (...) {
    ReportFieldFailure(errors, __PRETTY_FUNCTION__, __LINE__, nullptr);
  }
  return 0;
}

QStringList PdfPage::GetFormFieldNames(KOB::Errors* errors) {
  QStringList names;
  try {
    ConversionDocument::NativeAccess access(m_pdfDocument);
    std::vector<MUZ::DAL::FormField::Ptr> fields;
    m_page->GetFormFields(fields);
    for (const MUZ::DAL::FormField::Ptr& field : fields)
      names << (field ? QString::fromStdWString(field->GetFullName()) : QString());
  } catch (const KOB::Errors& e) {
    ReportFieldFailure(errors, __PRETTY_FUNCTION__, __LINE__, &e);
    names.clear();
  } catch (...) {
    ReportFieldFailure(errors, __PRETTY_FUNCTION__, __LINE__, nullptr);
    names.clear();
  }
  return names;
}

QStringList PdfPage::GetFieldNamesOfKind(int kind) {
  QStringList names;
  // The count is asked again each step: the lock is never held across the
  // walk, and the form may change between steps.
  for (quint32 i = 0; i < GetNumberOfFormFields(); ++i) {
    const std::shared_ptr<AcroFormField> field = GetFormField(i);
    if (!field || field->GetType() != kind)
      continue;
    const QString name = field->GetFullName();
    if ((kind == AcroFormField::CheckBox || kind == AcroFormField::RadioButton) && names.contains(name))
      continue;
    names << name;
  }
  return names;
}

QStringList PdfPage::GetTextFieldNames() { return GetFieldNamesOfKind(AcroFormField::Text); }
QStringList PdfPage::GetCheckBoxNames() { return GetFieldNamesOfKind(AcroFormField::CheckBox); }
QStringList PdfPage::GetRadioButtonNames() { return GetFieldNamesOfKind(AcroFormField::RadioButton); }
QStringList PdfPage::GetPushButtonNames() { return GetFieldNamesOfKind(AcroFormField::PushButton); }
QStringList PdfPage::GetComboBoxNames() { return GetFieldNamesOfKind(AcroFormField::ComboBox); }
QStringList PdfPage::GetListBoxNames() { return GetFieldNamesOfKind(AcroFormField::ListBox); }
QStringList PdfPage::GetSignatureFieldNames() { return GetFieldNamesOfKind(AcroFormField::Signature); }

QVector<RectAUS> PdfPage::SelectParagraphArea(const RectAUS& rect, KOB::Errors* errors) const {
  QVector<RectAUS> covered;
  // Text tokens; where the document presents text as blocks (as the
  // application opens it for editing) its text blocks.
  std::vector<std::shared_ptr<MUZ::DAL::Token>> tokens;
  {
    ConversionDocument::NativeAccess access(m_pdfDocument);
    const std::shared_ptr<MUZ::DAL::ContentEditor> editor = m_page->GetContentEditor();
    std::vector<MUZ::DAL::TextToken::Ptr> text;
    editor->GetTextTokens(text);
    tokens.assign(text.begin(), text.end());
    if (tokens.empty()) {
      std::vector<MUZ::DAL::TextBlock::Ptr> blocks;
      editor->GetTextBlocks(blocks);
      tokens.assign(blocks.begin(), blocks.end());
    }
  }
  if (!(rect.width > 0) || !(rect.height > 0))
    return covered;
  const double right = rect.x + rect.width, bottom = rect.y + rect.height;
  for (const std::shared_ptr<MUZ::DAL::Token>& token : tokens) {
    MUZ::RectAltUS box;
    UserSpaceMatrix matrix(1, 0, 0, 1, 0, 0);
    try {
      ConversionDocument::NativeAccess access(m_pdfDocument);
      box = token->GetBoundingRectF();
      matrix = GetUserSpaceMatrix();
    } catch (const KOB::Errors& e) {
      ReportFieldFailure(errors, __PRETTY_FUNCTION__, __LINE__, &e);
      box = MUZ::RectAltUS();
    } catch (...) {
      ReportFieldFailure(errors, __PRETTY_FUNCTION__, __LINE__, nullptr);
      box = MUZ::RectAltUS();
    }
    const RectAltAUS shown = matrix.Transform(box);
    if (!(shown.x2 - shown.x1 > 0) || !(shown.y2 - shown.y1 > 0))
      continue;
    if (!(shown.x2 > rect.x) || !(shown.y2 > rect.y) || !(right > shown.x1) || !(bottom > shown.y1))
      continue;
    const double x = std::max(rect.x, shown.x1);
    covered.append(RectAUS(x, shown.y1, std::min(right, shown.x2) - x, shown.y2 - shown.y1));
  }
  return covered;
}

} // namespace Vyk
} // namespace Brevanteclor
