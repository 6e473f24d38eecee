#include "app/Wrappers/PdfPage.h"

#include "app/Annotations/Annotation.h"
#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampTypes.h"
#include "app/Common/DebugMessages.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/TestProbe.h"
#include "app/Wrappers/NewAnnotationFlags.h"
#include "app/Wrappers/PdfDocument.h"
#include "common/ErrorNames.h"
#include "common/Errors.h"
#include "common/ProgressMonitor.h"
#include "common/RightAngles.h"
#include "engine/page/Page.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/Destination.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/InheritedAttributes.h"
#include "pdf/dal/URIAction.h"
#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/annotations/Caret.h"
#include "pdf/dal/annotations/FileAttachment.h"
#include "pdf/dal/annotations/Link.h"
#include "pdf/dal/annotations/FreeText.h"
#include "pdf/dal/annotations/Highlight.h"
#include "pdf/dal/annotations/Squiggly.h"
#include "pdf/dal/annotations/Stamp.h"
#include "pdf/dal/annotations/StickyNote.h"
#include "pdf/dal/annotations/StrikeOut.h"
#include "pdf/dal/annotations/Underline.h"
#include "pdf/dal/rendering/AnnotationAppearances.h"
#include "pdf/dal/rendering/PageImage.h"
#include "pdf/dal/rendering/Renderer.h"
#include "pdf/dal/rendering/WidgetAppearances.h"

#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Brevanteclor {
namespace Vyk {

namespace {

const char kRender[] = "virtual void Brevanteclor::Vyk::PdfPage::Render(QImage&, const "
                       "std::shared_ptr<Brevanteclor::Vyk::RenderingAbortEvent>&, const "
                       "QVector<Brevanteclor::KOB::RectAlt<Brevanteclor::Vyk::VykUserSpace> >&, bool)";

// The renderer asks its progress monitor whether to stop; the job's abort
// event answers.
class TrivialProgressMonitor : public KOB::ProgressMonitor {
public:
  explicit TrivialProgressMonitor(std::shared_ptr<RenderingAbortEvent> event) : m_event(std::move(event)) {}
  bool Show(int64_t& from, int64_t& to) override {
    from = 0;
    to = 1;
    return true;
  }
  void SetProgress(int64_t) override {}
  void End() override {}
  bool IsAborted() override { return m_event && m_event->IsAborted(); }

private:
  std::shared_ptr<RenderingAbortEvent> m_event;
};

} // namespace

PdfPage::PdfPage(PdfDocument* document, MUZ::DAL::Page::Ptr page, quint32 pageNo, QObject* parent)
    : ConversionPage(document, parent), m_pdfDocument(document), m_page(std::move(page)), m_pageNo(pageNo) {
  VYK_DEBUG.nospace() << "Start creating page no " << pageNo;
}

bool PdfPage::operator==(const ConversionPage& other) const {
  try {
    const PdfPage* pdf = dynamic_cast<const PdfPage*>(&other);
    if (!pdf) {
      VYK_LOG << "Bad cast exception raised";
      return false;
    }
    if (!m_page || !pdf->m_page)
      return m_page == pdf->m_page && GetPageNo() == pdf->GetPageNo();
    return *m_page == *pdf->m_page;
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
    return false;
  }
}

namespace PdfPageDetail {

MUZ::RectAltUS VisibleBox(const MUZ::DAL::Page& page) {
  const MUZ::RectAltUS media = page.GetMediaBox();
  const MUZ::RectAltUS crop = page.GetCropBox();
  MUZ::RectAltUS box(std::max(crop.x1, media.x1), std::max(crop.y1, media.y1), std::min(crop.x2, media.x2),
                     std::min(crop.y2, media.y2));
  if (!(box.x2 > box.x1) || !(box.y2 > box.y1) || !std::isfinite(box.x1) || !std::isfinite(box.x2) ||
      !std::isfinite(box.y1) || !std::isfinite(box.y2))
    box = MUZ::RectAltUS(0, 0, 612, 792);
  return box;
}

int Rotation(const MUZ::DAL::Page& page) {
  const int rotate = page.GetRotate();
  return ((rotate % 360) + 360) % 360 / 90 * 90;
}

double SaneUserUnit(const MUZ::DAL::Page& page) {
  double unit = page.GetUserUnit();
  if (!(unit > 0) || !std::isfinite(unit) || unit > 75000)
    unit = 1;
  return unit;
}

SizeAUS Size(const MUZ::DAL::Page& page) {
  const MUZ::RectAltUS box = VisibleBox(page);
  const double unit = SaneUserUnit(page);
  // A box stored the wrong way round is as wide as it is the right way.
  const double w = std::fabs(box.x2 - box.x1) * unit, h = std::fabs(box.y2 - box.y1) * unit;
  const int rotate = Rotation(page);
  return rotate == 90 || rotate == 270 ? SizeAUS(h, w) : SizeAUS(w, h);
}

} // namespace PdfPageDetail

MUZ::RectAltUS PdfPage::GetVisibleBox() const { return PdfPageDetail::VisibleBox(*m_page); }

KOB::RightAnglesDegs PdfPage::GetRotation() const {
  // Asked by every item as it lays itself out: a page whose rotation cannot
  // be read is shown upright rather than failing the view.
  try {
    return KOB::RightAnglesDegs(static_cast<uint16_t>(PdfPageDetail::Rotation(*m_page)), true);
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return KOB::RightAnglesDegs();
}

double PdfPage::GetSaneUserUnit() const { return PdfPageDetail::SaneUserUnit(*m_page); }

SizeAUS PdfPage::GetSize() { return PdfPageDetail::Size(*m_page->GeometryAlone()); }

RectAUS PdfPage::GetPageRect() {
  const SizeAUS size = GetSize();
  return RectAUS(0, 0, size.width, size.height);
}

bool PdfPage::operator!=(const ConversionPage& other) const { return !(*this == other); }

ConversionDocument* PdfPage::GetDocument() { return m_pdfDocument; }

// The engine reads the page as written; its space is shown turned by the
// page's /Rotate.
KOB::SimpleMatrix<WRT::Space, VykUserSpace> PdfPage::GetSpaceMatrix() {
  const auto m = EnginePage()->GetInvertedOriginalMatrix();
  return KOB::SimpleMatrix<WRT::Space, VykUserSpace>(m.a, m.b, m.c, m.d, m.e, m.f);
}

KOB::SimpleMatrix<WRT::UnrotatedSpace, VykUserSpace> PdfPage::GetUnrotatedSpaceMatrix() {
  return EnginePage()->GetMatrix() * GetSpaceMatrix();
}

KOB::RightAnglesDegs PdfPage::GetNative2WRTRotation(KOB::Errors* errors) const {
  try {
    int turn = EnginePage()->GetRotation().degrees + 360 - GetRotation().degrees;
    while (turn > 359)
      turn -= 360;
    return KOB::RightAnglesDegs(uint16_t(turn), true);
  } catch (const KOB::Errors& e) {
    VYK_LOG << ErrorsToQString(e);
    if (errors)
      *errors = e;
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
    if (errors)
      *errors = KOB::Errors(GetErrorName(ERR_UNKNOWN), __PRETTY_FUNCTION__, __LINE__);
  }
  return KOB::RightAnglesDegs();
}

void PdfPage::PrepareImage(QImage& image, bool white) const {
  const qint64 w = image.width(), h = image.height();
  if (image.isNull() || w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide || w * h > kMaxImagePixels)
    throw KOB::Errors(KOB::GetErrorName(KOB::wrongParam), kRender, __LINE__, w, h);
  if (image.format() != QImage::Format_RGB888)
    image = image.convertToFormat(QImage::Format_RGB888);
  if (white)
    FillWhite(image);
}

void PdfPage::FillWhite(QImage& image) {
  // White is every byte at 255 in this format; QImage::fill goes through a
  // painter for three-byte pixels, several times slower on a page.
  std::memset(image.bits(), 0xFF, size_t(image.sizeInBytes()));
}

void PdfPage::Render(QImage& image, const std::shared_ptr<RenderingAbortEvent>& abortEvent,
                     const QVector<RectAltAUS>& boxes, bool forPrinting) {
  try {
    RenderParts(image, abortEvent, boxes, forPrinting, 0);
  } catch (const KOB::Errors& e) {
    VYK_LOG << "Vyk/Wrappers/pdfpage" << QString::number(__LINE__) << __PRETTY_FUNCTION__ << ErrorsToQString(e);
    throw;
  } catch (...) {
    // The render thread and the printer take error lists: anything else becomes one.
    VYK_LOG << "Vyk/Wrappers/pdfpage" << QString::number(__LINE__) << __PRETTY_FUNCTION__
            << "Some unknown exception is caught, rethrow";
    throw KOB::Errors(GetErrorName(ERR_UNKNOWN), kRender, __LINE__);
  }
}

void PdfPage::RenderBelowAnnotationItems(QImage& image, const std::shared_ptr<RenderingAbortEvent>& abort,
                                         const QVector<RectAltAUS>& boxes) {
  RenderParts(image, abort, boxes, false, LeaveAnnotations | LeaveFormFields);
}

void PdfPage::RenderBelowFormFieldItems(QImage& image, const std::shared_ptr<RenderingAbortEvent>& abort,
                                        const QVector<RectAltAUS>& boxes) {
  RenderParts(image, abort, boxes, false, LeaveFormFields);
}

bool PdfPage::IsDrawnByItem(const MUZ::DAL::Annotation& annotation) {
  const int32_t type = static_cast<int32_t>(annotation.GetType());
  // Library subtypes 0 to 14 (text to ink), 16 (file attachment) and 22
  // (watermark). Pop-ups (15) are note windows, not pictures; sound, movie
  // and screen items draw only their frame; other kinds have no item.
  const bool kind = (type >= 0 && type <= 14) || type == 16 || type == 22;
  return kind && annotation.IsRoot();
}

void PdfPage::RenderParts(QImage& image, const std::shared_ptr<RenderingAbortEvent>& abort,
                          const QVector<RectAltAUS>& boxes, bool printing, int leave) {
  // The library's renderer starts its area white: a whole page needs no
  // fill of its own (one pass less over the page's bytes), parts do.
  PrepareImage(image, !boxes.isEmpty());
  const qint64 w = image.width(), h = image.height();
  PdfDocument::NativeAccess access(m_pdfDocument);
  const MUZ::RectAltUS box = GetVisibleBox();
  const bool quarter = GetRotation().degrees == 90 || GetRotation().degrees == 270;
  // One scale for both sides (the smaller fit), as a resolution would give:
  // the image of a view sized from the page matches a peer's image at that
  // resolution; what rounding the size up leaves stays blank at the far edges.
  const double pw = quarter ? box.y2 - box.y1 : box.x2 - box.x1, ph = quarter ? box.x2 - box.x1 : box.y2 - box.y1;
  double scale = std::min(double(w) / pw, double(h) / ph);
  // Views size images as a resolution does (whole dpi, or hundredths at odd
  // zooms): that resolution is taken exactly, so that glyphs fall on the
  // same pixel fractions as in other viewers.
  for (double precision : {1.0, 100.0}) {
    const double dpi = std::round(72.0 * w / pw * precision) / precision;
    if (dpi >= 1 && MUZ::DAL::Rendering::PageImage::PixelsFor(pw, dpi) == uint32_t(w) &&
        MUZ::DAL::Rendering::PageImage::PixelsFor(ph, dpi) == uint32_t(h)) {
      scale = dpi / 72.0;
      break;
    }
  }
  const QRect whole(0, 0, int(w), int(h));
  if (boxes.isEmpty()) {
    try {
      DrawArea(image, whole, 0, 0, w / scale, h / scale, abort, printing, leave);
    } catch (...) {
      // A failure before the drawing began leaves no stale bytes behind.
      FillWhite(image);
      throw;
    }
    return;
  }
  // Each box in pixels (whole pixels that touch it), drawn with the page's
  // one scale so that the parts join seamlessly.
  const double k = scale / GetSaneUserUnit();
  for (const RectAltAUS& b : boxes) {
    const double x1 = std::min(b.x1, b.x2) * k, x2 = std::max(b.x1, b.x2) * k;
    const double y1 = std::min(b.y1, b.y2) * k, y2 = std::max(b.y1, b.y2) * k;
    if (!std::isfinite(x1) || !std::isfinite(x2) || !std::isfinite(y1) || !std::isfinite(y2))
      continue;
    const double left = std::max(0.0, std::floor(x1)), top = std::max(0.0, std::floor(y1));
    const double right = std::min(double(w), std::ceil(x2)), bottom = std::min(double(h), std::ceil(y2));
    if (!(right > left) || !(bottom > top))
      continue;
    const QRect target(int(left), int(top), int(right - left), int(bottom - top));
    DrawArea(image, target.intersected(whole), left / scale, top / scale, right / scale, bottom / scale, abort,
             printing, leave);
  }
}

void PdfPage::RenderOneRenderBox(QImage& image, const std::shared_ptr<RenderingAbortEvent>& abortEvent,
                                 const RectAltAUS& box, bool forPrinting) {
  const double bx1 = std::min(box.x1, box.x2), bx2 = std::max(box.x1, box.x2);
  const double by1 = std::min(box.y1, box.y2), by2 = std::max(box.y1, box.y2);
  if (!(bx2 > bx1) || !(by2 > by1) || !std::isfinite(bx2 - bx1) || !std::isfinite(by2 - by1)) {
    Render(image, abortEvent, QVector<RectAltAUS>(), forPrinting);
    return;
  }
  PrepareImage(image);
  const double w = image.width(), h = image.height();
  PdfDocument::NativeAccess access(m_pdfDocument);
  const double unit = GetSaneUserUnit();
  const QSizeF shown = ToQSizeF(GetSize());
  // Clipped to the page as shown, in PDF units.
  const double u1 = std::max(0.0, bx1) / unit, v1 = std::max(0.0, by1) / unit;
  const double u2 = std::min(shown.width(), bx2) / unit, v2 = std::min(shown.height(), by2) / unit;
  if (!(u2 > u1) || !(v2 > v1))
    return;
  const double scale = std::min(w / (u2 - u1), h / (v2 - v1));
  DrawArea(image, QRect(0, 0, int(w), int(h)), u1, v1, u1 + w / scale, v1 + h / scale, abortEvent, forPrinting);
}

void PdfPage::DrawArea(QImage& image, const QRect& target, double u1, double v1, double u2, double v2,
                       const std::shared_ptr<RenderingAbortEvent>& abort, bool printing, int leave) {
  if (target.isEmpty())
    return;
  const MUZ::RectAltUS box = GetVisibleBox();
  const int rotate = GetRotation().degrees;
  // The shown area in PDF user space: the page turned by /Rotate clockwise
  // puts a different corner of the box at the top left.
  MUZ::RectAltUS area;
  switch (rotate) {
  case 90: area = MUZ::RectAltUS(box.x1 + v1, box.y1 + u1, box.x1 + v2, box.y1 + u2); break;
  case 180: area = MUZ::RectAltUS(box.x2 - u2, box.y1 + v1, box.x2 - u1, box.y1 + v2); break;
  case 270: area = MUZ::RectAltUS(box.x2 - v2, box.y2 - u2, box.x2 - v1, box.y2 - u1); break;
  default: area = MUZ::RectAltUS(box.x1 + u1, box.y2 - v2, box.x1 + u2, box.y2 - v1);
  }
  TrivialProgressMonitor monitor(abort);
  MUZ::DAL::Rendering::Renderer::Options options;
  options.minimumLineWidth = true;
  // A negative stride: the first row in memory is the top of the page.
  uchar* first = image.bits() + qint64(target.top()) * image.bytesPerLine() + qint64(target.left()) * 3;
  MUZ::DAL::Rendering::Renderer renderer(first, static_cast<uint32_t>(target.width()),
                                         static_cast<uint32_t>(target.height()), MUZ::DAL::ColorSpaceSRGB, {}, false,
                                         -static_cast<int32_t>(image.bytesPerLine()), area);
  // The page's own parsed content (not the editing view of it, which splits
  // text for editing) with its inherited resources.
  // The document's glyphs: a glyph drawn on one page is not made again on
  // the next.
  renderer.SetGlyphCache(m_pdfDocument->GetGlyphCache());
  const std::shared_ptr<MUZ::DAL::Content> content = ReadContent(monitor);
  const KOB::RightAnglesDegs rotation(static_cast<uint16_t>(rotate), true);
  renderer.Render(m_page->GetCore(), box, rotation, MUZ::DAL::Rendering::Renderer::NoAdjustment,
                  content->GetOperators(), MUZ::DAL::GetInheritedResources(m_page->GetDictionary()), options, nullptr,
                  &monitor);
  if (abort && abort->IsAborted())
    throw KOB::Errors(KOB::GetErrorName(KOB::aborted), kRender, __LINE__);
  // Annotations and form fields over the content, as a viewer or a printer
  // shows them.
  MUZ::DAL::Rendering::DrawAnnotationAppearances(renderer, *m_page, box, rotation, printing,
                                                 (leave & LeaveAnnotations) ? &PdfPage::IsDrawnByItem : nullptr);
  // Field items (main view, thumbnails) draw the fields that have an area;
  // their page picture leaves them out so that each is drawn once.
  MUZ::DAL::Rendering::DrawWidgetAppearances(renderer, *m_page, box, rotation, printing,
                                             (leave & LeaveFormFields) != 0);
  if (abort && abort->IsAborted())
    throw KOB::Errors(KOB::GetErrorName(KOB::aborted), kRender, __LINE__);
}

std::shared_ptr<MUZ::DAL::Content> PdfPage::ReadContent(KOB::ProgressMonitor& abort) const {
  // The first drawing of a page reads its content into operators, which for a
  // page of millions of them is most of the drawing's time: the reading gives
  // way to the job's abort as the drawing does (quitting or zooming need not
  // wait for it), and a part read is never kept, so the next drawing reads the
  // page afresh. The marks tell a test when the reading ended and how.
  // The contents read for earlier drawings of other pages (pages and their
  // forms) are trimmed to the library's few first: kept, every page scrolled
  // past would hold its parsed operators until the document closes. The
  // page's own is held across the trim, and a page drawn again right after
  // itself (another zoom) trims nothing: it keeps the contents of all of its
  // forms, however many.
  const bool again = m_pdfDocument->GetLastDrawnPage() == GetPageNo();
  m_pdfDocument->SetLastDrawnPage(GetPageNo());
  const bool cached = m_page->GetCore()->ContentExists(m_page->GetDictionary());
  if (cached) {
    std::shared_ptr<MUZ::DAL::Content> content = m_page->GetContent();
    if (!again)
      m_page->GetCore()->ReleaseContents();
    return content;
  }
  m_page->GetCore()->ReleaseContents();
  const int pageNo = int(GetPageNo());
  TestProbe::Mark("contentReadStarted", QJsonObject{{"page", pageNo}});
  std::shared_ptr<MUZ::DAL::Content> content;
  try {
    content = m_page->GetContent(&abort);
  } catch (const KOB::Errors& errors) {
    const bool aborted = errors.IsLastErrorText(KOB::GetErrorName(KOB::aborted));
    TestProbe::Mark("contentReadEnded", QJsonObject{{"page", pageNo}, {"outcome", aborted ? "aborted" : "failed"}});
    throw;
  } catch (...) {
    TestProbe::Mark("contentReadEnded", QJsonObject{{"page", pageNo}, {"outcome", "failed"}});
    throw;
  }
  TestProbe::Mark("contentReadEnded", QJsonObject{{"page", pageNo}, {"outcome", "finished"}});
  return content;
}

PdfPage::UserSpaceMatrix PdfPage::GetUserSpaceMatrix() const {
  MUZ::RectAltUS box;
  int rotation = 0;
  double unit = 1;
  uint64_t changeCount = 0;
  {
    ConversionDocument::NativeAccess access(m_pdfDocument);
    // Pages change only through the library, and every change (undo, redo
    // and save included) moves the count on.
    changeCount = m_page->GetCore()->GetDocument().GetChangeCount();
    if (m_userSpaceMatrixKept && m_userSpaceMatrixChangeCount == changeCount)
      return m_userSpaceMatrix;
    box = GetVisibleBox();
    rotation = GetRotation().degrees;
    unit = m_page->GetUserUnit();
  }
  // The same unit rule as the page's shown size.
  if (!(unit > 0) || !std::isfinite(unit) || unit > 75000)
    unit = 1;
  typedef KOB::SimpleMatrix<MUZ::UserSpace, MUZ::UndefinedSpace> Shift;
  typedef KOB::SimpleMatrix<MUZ::UndefinedSpace, MUZ::UndefinedSpace> Turn;
  typedef KOB::SimpleMatrix<MUZ::UndefinedSpace, VykUserSpace> Flip;
  const double width = box.GetWidth(), height = box.GetHeight();
  const bool sideways = rotation == 90 || rotation == 270;
  const double shownHeight = sideways ? width : height;
  const Shift shift(1, 0, 0, 1, -box.x1, -box.y1);
  const Turn turn = Turn::Rotation(KOB::RightAnglesDegs(static_cast<uint16_t>(rotation), true), width, height);
  const Flip flip(unit, 0, 0, -unit, 0, shownHeight * unit);
  const UserSpaceMatrix matrix = shift * turn * flip;
  {
    ConversionDocument::NativeAccess access(m_pdfDocument);
    m_userSpaceMatrix = matrix;
    m_userSpaceMatrixChangeCount = changeCount;
    m_userSpaceMatrixKept = true;
  }
  return matrix;
}

MUZ::RectAltUS PdfPage::ToPdf(const RectAUS& rect) const {
  const KOB::Rect<MUZ::UserSpace> mapped = GetUserSpaceMatrix().GetInverted().Transform(rect);
  return MUZ::RectAltUS(mapped.x, mapped.y, mapped.x + mapped.width, mapped.y + mapped.height);
}

RectAUS PdfPage::FromPdf(const MUZ::RectAltUS& rect) const { return GetUserSpaceMatrix().Transform(rect).ToRect(); }

std::shared_ptr<QVector<AnnotationPtr>> PdfPage::GetAnnotations(KOB::Errors* errors) const {
  const auto models = std::make_shared<QVector<AnnotationPtr>>();
  std::vector<std::shared_ptr<MUZ::DAL::Annotation>> roots;
  try {
    ConversionDocument::NativeAccess access(m_pdfDocument);
    roots = m_page->GetRootAnnotations();
  } catch (const KOB::Errors& e) {
    // A page whose list cannot be read shows no annotations; the rest of
    // the document goes on.
    VYK_LOG << "Vyk/Wrappers/pdfpage" << QString::number(__LINE__) << __PRETTY_FUNCTION__ << ErrorsToQString(e);
    if (errors)
      *errors = e;
    roots.clear();
  } catch (...) {
    VYK_LOG << "Vyk/Wrappers/pdfpage" << QString::number(__LINE__) << __PRETTY_FUNCTION__
            << "Some unknown exception is caught";
    if (errors)
      *errors = KOB::Errors(GetErrorName(ERR_UNKNOWN), __PRETTY_FUNCTION__, __LINE__);
    roots.clear();
  }
  const PdfPagePtr self = std::static_pointer_cast<PdfPage>(const_cast<PdfPage*>(this)->shared_from_this());
  for (const auto& root : roots) {
    // A pop-up without a parent belongs to the comments tree only: the
    // page shows pop-ups through their notes.
    if (root->GetType() == MUZ::ADP::Dictionary_Annotation::Subtype::Popup)
      continue;
    if (std::shared_ptr<Annotation> model = Annotation::Create(root, m_pdfDocument, self))
      models->append(model);
  }
  return models;
}

bool PdfPage::ListsOnlyLinksAndPopUps() const {
  try {
    ConversionDocument::NativeAccess access(m_pdfDocument);
    return m_page->ListsOnlyAnnotationsOf({ANNOTATION_LINK, ANNOTATION_POPUP});
  } catch (const KOB::Errors& e) {
    VYK_LOG << "Vyk/Wrappers/pdfpage" << QString::number(__LINE__) << __PRETTY_FUNCTION__ << ErrorsToQString(e);
  } catch (...) {
  }
  return false;
}

} // namespace Vyk
} // namespace Brevanteclor
