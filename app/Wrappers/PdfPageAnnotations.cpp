// The page's root annotations as the application's models: all of them for
// the comments tree, and one by its position for the annotation controller.
#include "app/Annotations/Annotation.h"
#include "app/Annotations/FileAttachment/FileAttachmentAnnotation.h"
#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampAnnotation.h"
#include "app/Annotations/Highlight/HighlightAnnotation.h"
#include "app/Annotations/Link/LinkAnnotation.h"
#include "app/Annotations/Squiggly/SquigglyAnnotation.h"
#include "app/Annotations/StrikeOut/StrikeOutAnnotation.h"
#include "app/Annotations/Underline/UnderlineAnnotation.h"
#include "app/Annotations/WatermarkAnnotation.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/Actions/PDFGoToAction.h"
#include "app/Wrappers/Actions/PDFURIAction.h"
#include "app/Wrappers/NewAnnotationFlags.h"
#include "app/Wrappers/PdfDocFont.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfImage.h"
#include "app/Wrappers/PdfPage.h"
#include "common/ErrorNames.h"
#include "pdf/dal/GoToAction.h"
#include "pdf/dal/URIAction.h"
#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/annotations/FileAttachment.h"
#include "pdf/dal/annotations/Watermark.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <stdexcept>

namespace Brevanteclor {
namespace Vyk {

namespace {
const char kPageAnnotationsSource[] = "Vyk/Wrappers/pdfpage";

// Library subtype codes of the pop-up and the watermark.
const int32_t kPopupSubtype = 15;
const int32_t kWatermarkSubtype = 22;

void ReportAnnotationFailure(KOB::Errors* errors, const char* function, int line, const KOB::Errors* caught) {
  if (caught) {
    VYK_LOG << kPageAnnotationsSource << QString::number(line) << function << ErrorsToQString(*caught);
    if (errors)
      *errors = *caught;
    return;
  }
  VYK_LOG << kPageAnnotationsSource << QString::number(line) << function << "Some unknown exception is caught";
  if (errors)
    *errors = KOB::Errors(GetErrorName(ERR_UNKNOWN), function, line);
}
} // namespace

// Each of these logs a failure, copies it to errors and raises it again.
#define VYK_PAGE_ADDING_CATCH                                                                                          \
  catch (const KOB::Errors& e) {                                                                                       \
    ReportAnnotationFailure(errors, __PRETTY_FUNCTION__, __LINE__, &e);                                                \
    throw;                                                                                                             \
  }                                                                                                                    \
  catch (...) {                                                                                                        \
    ReportAnnotationFailure(errors, __PRETTY_FUNCTION__, __LINE__, nullptr);                                           \
    throw;                                                                                                             \
  }

HighlightAnnotationPtr PdfPage::AddHighlightAnnotation(const RectAUS& rect, KOB::Errors* errors) const {
  try {
    const MUZ::RectAltUS pdf = ToPdf(rect);
    std::shared_ptr<MUZ::DAL::Annotation> made;
    {
      ConversionDocument::NativeAccess access(m_pdfDocument);
      made = m_page->AddRootHighlight(pdf, true, std::wstring());
      if (made)
        NewAnnotationFlags::Apply(*made);
    }
    return std::static_pointer_cast<HighlightAnnotation>(ModelOfAdded(made));
  }
  VYK_PAGE_ADDING_CATCH
}

UnderlineAnnotationPtr PdfPage::AddUnderlineAnnotation(const RectAUS& rect, KOB::Errors* errors) const {
  try {
    const MUZ::RectAltUS pdf = ToPdf(rect);
    std::shared_ptr<MUZ::DAL::Annotation> made;
    {
      ConversionDocument::NativeAccess access(m_pdfDocument);
      made = m_page->AddRootUnderline(pdf, true, std::wstring());
      if (made)
        NewAnnotationFlags::Apply(*made);
    }
    return std::static_pointer_cast<UnderlineAnnotation>(ModelOfAdded(made));
  }
  VYK_PAGE_ADDING_CATCH
}

SquigglyAnnotationPtr PdfPage::AddSquigglyAnnotation(const RectAUS& rect, KOB::Errors* errors) const {
  try {
    const MUZ::RectAltUS pdf = ToPdf(rect);
    std::shared_ptr<MUZ::DAL::Annotation> made;
    {
      ConversionDocument::NativeAccess access(m_pdfDocument);
      made = m_page->AddRootSquiggly(pdf, true, std::wstring());
      if (made)
        NewAnnotationFlags::Apply(*made);
    }
    return std::static_pointer_cast<SquigglyAnnotation>(ModelOfAdded(made));
  }
  VYK_PAGE_ADDING_CATCH
}

StrikeOutAnnotationPtr PdfPage::AddStrikeOutAnnotation(const RectAUS& rect, KOB::Errors* errors) const {
  try {
    const MUZ::RectAltUS pdf = ToPdf(rect);
    std::shared_ptr<MUZ::DAL::Annotation> made;
    {
      ConversionDocument::NativeAccess access(m_pdfDocument);
      made = m_page->AddRootStrikeOut(pdf, true, std::wstring());
      if (made)
        NewAnnotationFlags::Apply(*made);
    }
    return std::static_pointer_cast<StrikeOutAnnotation>(ModelOfAdded(made));
  }
  VYK_PAGE_ADDING_CATCH
}

AnnotationPtr PdfPage::AddAnnotation(const RectAUS& rect, ANNOTATION_TYPE_FOR_ADDING kind, KOB::Errors* errors) const {
  try {
    const MUZ::RectAltUS pdf = ToPdf(rect);
    std::shared_ptr<MUZ::DAL::Annotation> made;
    {
      ConversionDocument::NativeAccess access(m_pdfDocument);
      switch (kind) {
      case ANNOTATION_TYPE_FOR_ADDING::StickyNote: made = m_page->AddRootStickyNote(pdf, std::wstring()); break;
      case ANNOTATION_TYPE_FOR_ADDING::FreeText: made = m_page->AddRootFreeText(pdf, std::wstring()); break;
      case ANNOTATION_TYPE_FOR_ADDING::Caret: made = m_page->AddRootCaret(pdf, true, std::wstring()); break;
      // The other tools have adding methods of their own.
      default: break;
      }
      if (made)
        NewAnnotationFlags::Apply(*made);
    }
    return ModelOfAdded(made);
  }
  VYK_PAGE_ADDING_CATCH
}

StampAnnotationPtr PdfPage::AddStampAnnotation(const RectAUS& rect, STAMP_TYPE stampType, KOB::Errors* errors) const {
  try {
    const MUZ::RectAltUS pdf = ToPdf(rect);
    std::shared_ptr<MUZ::DAL::Annotation> made;
    {
      ConversionDocument::NativeAccess access(m_pdfDocument);
      // The one table of stamp codes, which the stamp dialog offers too; a
      // code outside it names no artwork.
      const char* name = StampNameOfType(stampType);
      if (!name)
        throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__, static_cast<int>(stampType));
      made = m_page->AddRootStamp(pdf, name, std::wstring());
      if (made)
        NewAnnotationFlags::Apply(*made);
    }
    return std::static_pointer_cast<StampAnnotation>(ModelOfAdded(made));
  }
  VYK_PAGE_ADDING_CATCH
}

LinkAnnotationPtr PdfPage::AddRootLinkOfAction(const RectAUS& rect, const PDFAction& action) const {
  const MUZ::RectAltUS pdf = ToPdf(rect);
  std::shared_ptr<MUZ::DAL::Annotation> made;
  {
    ConversionDocument::NativeAccess access(m_pdfDocument);
    made = m_page->AddRootLink(pdf, true, action.GetDALAction(), nullptr, std::wstring());
    if (made)
      NewAnnotationFlags::Apply(*made);
  }
  return std::static_pointer_cast<LinkAnnotation>(ModelOfAdded(made));
}

LinkAnnotationPtr PdfPage::AddGoToUriLinkAnnotation(const RectAUS& rect, const QString& uri, bool isMap,
                                                    KOB::Errors* errors) const {
  try {
    const auto library = std::make_shared<MUZ::DAL::URIAction>(uri.toUtf8().toStdString(), isMap);
    const std::unique_ptr<PDFURIAction> action(new PDFURIAction(library, m_pdfDocument, m_pdfDocument));
    return AddRootLinkOfAction(rect, *action);
  }
  VYK_PAGE_ADDING_CATCH
}

LinkAnnotationPtr PdfPage::AddGoToPageLinkAnnotation(const RectAUS& rect, quint32 destinationPage,
                                                     DestinationFitType fitting, const RectAUS& destinationRect,
                                                     double zoom, KOB::Errors* errors) const {
  try {
    const auto library = std::make_shared<MUZ::DAL::GoToAction>(
        m_pdfDocument->CreateDestination(destinationPage, fitting, destinationRect, zoom, errors));
    const std::unique_ptr<PDFGoToAction> action(new PDFGoToAction(library, m_pdfDocument, m_pdfDocument));
    return AddRootLinkOfAction(rect, *action);
  }
  VYK_PAGE_ADDING_CATCH
}

FileAttachmentAnnotationPtr PdfPage::AddFileAttachmentAnnotation(const RectAUS& rect, const QString& path,
                                                                 const QString& description, const QString& icon,
                                                                 KOB::Errors* errors) const {
  try {
    const MUZ::RectAltUS pdf = ToPdf(rect);
    std::shared_ptr<MUZ::DAL::FileAttachment> made;
    {
      ConversionDocument::NativeAccess access(m_pdfDocument);
      const std::wstring file = QDir::toNativeSeparators(QFileInfo(path).filePath()).toStdWString();
      made = m_page->AddRootFileAttachment(pdf, file, description.toStdWString(), std::wstring());
      if (made)
        NewAnnotationFlags::Apply(*made);
      made->SetIcon(icon.toUtf8().toStdString());
    }
    return std::static_pointer_cast<FileAttachmentAnnotation>(ModelOfAdded(made));
  }
  VYK_PAGE_ADDING_CATCH
}

double PdfPage::WatermarkAngleDegs(double angle) {
  if (!std::isfinite(angle))
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
  double turned = std::fmod(360.0 - std::fmod(angle, 360.0), 360.0);
  if (turned < 0)
    turned += 360.0;
  return turned >= 360.0 ? 0.0 : turned;
}

WatermarkAnnotationPtr PdfPage::AddImageWatermarkAnnotation(const RectAUS& rect, const PdfImagePtr& image,
                                                            const SizeAUS& size, const qreal& angle,
                                                            const std::wstring& name, KOB::Errors* errors) const {
  try {
    const MUZ::RectAltUS pdf = ToPdf(rect);
    if (!image || !image->GetImage())
      throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
    const double turned = WatermarkAngleDegs(angle);
    // The picture's size in the page's own units.
    const double unit = GetSaneUserUnit();
    const double width = size.width * unit, height = size.height * unit;
    if (!(width >= 0) || !(height >= 0) || !std::isfinite(width) || !std::isfinite(height))
      throw KOB::Errors(KOB::GetErrorName(KOB::wrongParam), __PRETTY_FUNCTION__, __LINE__);
    std::shared_ptr<MUZ::DAL::Annotation> made;
    {
      ConversionDocument::NativeAccess access(m_pdfDocument);
      made = m_page->AddRootWatermark(pdf, image->GetImage(), MUZ::SizeUS(width, height), turned, name);
      NewAnnotationFlags::Apply(*made);
    }
    return std::static_pointer_cast<WatermarkAnnotation>(Annotation::Create(
        made, m_pdfDocument, std::static_pointer_cast<PdfPage>(const_cast<PdfPage*>(this)->shared_from_this())));
  }
  VYK_PAGE_ADDING_CATCH
}

WatermarkAnnotationPtr PdfPage::AddTextWatermarkAnnotation(const RectAUS& rect, const QString& text,
                                                           const PdfDocFontConstPtr& font, const qreal& fontSize,
                                                           const QColor& color, Qt::AlignmentFlag alignment,
                                                           double lineSpacing, const qreal& angle,
                                                           const std::wstring& name, KOB::Errors* errors) const {
  try {
    const MUZ::RectAltUS pdf = ToPdf(rect);
    if (!font || !font->GetFont())
      throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
    const double turned = WatermarkAngleDegs(angle);
    std::shared_ptr<MUZ::DAL::Annotation> made;
    {
      ConversionDocument::NativeAccess access(m_pdfDocument);
      int32_t libraryAlignment = 0;
      switch (alignment) {
      case Qt::AlignLeft: libraryAlignment = MUZ::DAL::Watermark::Left; break;
      case Qt::AlignHCenter: libraryAlignment = MUZ::DAL::Watermark::Centre; break;
      case Qt::AlignRight: libraryAlignment = MUZ::DAL::Watermark::Right; break;
      // The library sets a watermark's lines flush left, centred or flush
      // right only.
      case Qt::AlignJustify:
      default:
        throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__,
                          QString::number(static_cast<int>(alignment)).toStdWString());
      }
      made = m_page->AddRootWatermark(pdf, text.toStdWString(), font->GetFont(), fontSize,
                                      static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
                                      static_cast<uint8_t>(color.blue()), libraryAlignment, lineSpacing, turned, name);
      NewAnnotationFlags::Apply(*made);
    }
    return std::static_pointer_cast<WatermarkAnnotation>(Annotation::Create(
        made, m_pdfDocument, std::static_pointer_cast<PdfPage>(const_cast<PdfPage*>(this)->shared_from_this())));
  }
  VYK_PAGE_ADDING_CATCH
}

#undef VYK_PAGE_ADDING_CATCH

AnnotationPtr PdfPage::ModelOfAdded(const std::shared_ptr<MUZ::DAL::Annotation>& made) const {
  if (!made)
    return nullptr;
  return Annotation::Create(made, m_pdfDocument,
                            std::static_pointer_cast<PdfPage>(const_cast<PdfPage*>(this)->shared_from_this()));
}

bool PdfPage::GetRootAnnotations(QVector<AnnotationPtr>& out) const {
  try {
    std::vector<std::shared_ptr<MUZ::DAL::Annotation>> roots;
    {
      ConversionDocument::NativeAccess access(m_pdfDocument);
      roots = m_page->GetRootAnnotations();
    }
    const PdfPagePtr self = std::static_pointer_cast<PdfPage>(const_cast<PdfPage*>(this)->shared_from_this());
    // Printer's marks, trap networks and 3D annotations have no model.
    for (const auto& root : roots)
      if (std::shared_ptr<Annotation> model = Annotation::Create(root, m_pdfDocument, self))
        out.append(model);
    return true;
  } catch (const KOB::Errors& e) {
    ReportAnnotationFailure(nullptr, __PRETTY_FUNCTION__, __LINE__, &e);
  } catch (...) {
    ReportAnnotationFailure(nullptr, __PRETTY_FUNCTION__, __LINE__, nullptr);
  }
  return false;
}

AnnotationPtr PdfPage::GetAnnotation(quint32 index, KOB::Errors* errors) const {
  try {
    std::shared_ptr<MUZ::DAL::Annotation> root;
    int32_t subtype = -1;
    {
      ConversionDocument::NativeAccess access(m_pdfDocument);
      const std::vector<std::shared_ptr<MUZ::DAL::Annotation>> roots = m_page->GetRootAnnotations();
      if (index >= roots.size())
        throw std::out_of_range("no root annotation at that position");
      root = roots[index];
      subtype = static_cast<int32_t>(root->GetType());
    }
    // The controller re-creates only what it shows as items of their own:
    // not a pop-up (its parent's) nor a watermark (its group's).
    if (subtype == kPopupSubtype || subtype == kWatermarkSubtype)
      return nullptr;
    return Annotation::Create(root, m_pdfDocument,
                              std::static_pointer_cast<PdfPage>(const_cast<PdfPage*>(this)->shared_from_this()));
  } catch (const KOB::Errors& e) {
    ReportAnnotationFailure(errors, __PRETTY_FUNCTION__, __LINE__, &e);
  } catch (...) {
    ReportAnnotationFailure(errors, __PRETTY_FUNCTION__, __LINE__, nullptr);
  }
  return nullptr;
}

} // namespace Vyk
} // namespace Brevanteclor
