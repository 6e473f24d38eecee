#include "app/Wrappers/PdfPage.h"

#include "app/Wrappers/PdfDocument.h"
#include "common/ErrorNames.h"
#include "common/Errors.h"
#include "common/ProgressMonitor.h"
#include "common/RightAngles.h"
#include "pdf/dal/rendering/PageRendering.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

namespace {

const char kRender[] = "virtual void Brevanteclor::Vyk::PdfPage::Render(QImage&, const "
                       "std::shared_ptr<Brevanteclor::Vyk::RenderingAbortEvent>&, const "
                       "QVector<Brevanteclor::KOB::RectAlt<Brevanteclor::Vyk::VykUserSpace> >&, bool)";

// The renderer asks its progress monitor whether to stop; the job's abort
// event answers.
class AbortMonitor : public KOB::ProgressMonitor {
public:
  explicit AbortMonitor(std::shared_ptr<RenderingAbortEvent> event) : m_event(std::move(event)) {}
  bool Show(int64_t&, int64_t&) override { return true; }
  void SetProgress(int64_t) override {}
  void End() override {}
  bool IsAborted() override { return m_event && m_event->IsSet(); }

private:
  std::shared_ptr<RenderingAbortEvent> m_event;
};

} // namespace

PdfPage::PdfPage(PdfDocument* document, MUZ::DAL::Page::Ptr page, quint32 pageNo)
    : ConversionPage(document, pageNo), m_pdfDocument(document), m_page(std::move(page)) {}

MUZ::RectAltUS PdfPage::GetVisibleBox() const {
  const MUZ::RectAltUS media = m_page->GetMediaBox();
  const MUZ::RectAltUS crop = m_page->GetCropBox();
  MUZ::RectAltUS box(std::max(crop.x1, media.x1), std::max(crop.y1, media.y1), std::min(crop.x2, media.x2),
                     std::min(crop.y2, media.y2));
  if (!(box.x2 > box.x1) || !(box.y2 > box.y1) || !std::isfinite(box.x1) || !std::isfinite(box.x2) ||
      !std::isfinite(box.y1) || !std::isfinite(box.y2))
    box = MUZ::RectAltUS(0, 0, 612, 792);
  return box;
}

int PdfPage::GetRotation() const {
  const int rotate = m_page->GetRotate();
  return ((rotate % 360) + 360) % 360 / 90 * 90;
}

QSizeF PdfPage::GetSize() const {
  const MUZ::RectAltUS box = GetVisibleBox();
  double unit = m_page->GetUserUnit();
  if (!(unit > 0) || !std::isfinite(unit) || unit > 75000)
    unit = 1;
  const double w = (box.x2 - box.x1) * unit, h = (box.y2 - box.y1) * unit;
  const int rotate = GetRotation();
  return rotate == 90 || rotate == 270 ? QSizeF(h, w) : QSizeF(w, h);
}

void PdfPage::Render(QImage& image, const std::shared_ptr<RenderingAbortEvent>& abort, const QVector<RectAltAUS>& boxes,
                     bool) {
  Q_UNUSED(boxes);
  const qint64 w = image.width(), h = image.height();
  if (image.isNull() || w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide || w * h > kMaxImagePixels)
    throw KOB::Errors(KOB::GetErrorName(KOB::wrongParam), kRender, __LINE__, w, h);
  if (image.format() != QImage::Format_RGB888)
    image = image.convertToFormat(QImage::Format_RGB888);
  image.fill(Qt::white);

  PdfDocument::NativeAccess access(m_pdfDocument);
  const MUZ::RectAltUS box = GetVisibleBox();
  const int rotate = GetRotation();
  const bool quarter = rotate == 90 || rotate == 270;
  // The user-space area the image shows: the page stretched to the image.
  const double uw = box.x2 - box.x1, uh = box.y2 - box.y1;
  MUZ::RectAltUS area(box.x1, box.y1, box.x1 + uw, box.y1 + uh);
  Q_UNUSED(quarter);
  AbortMonitor monitor(abort);
  MUZ::DAL::Rendering::Renderer::Options options;
  options.minimumLineWidth = true;
  // A negative stride: the first row in memory is the top of the page.
  uint8_t* lastRow = image.bits();
  MUZ::DAL::Rendering::RenderPage(*m_page, lastRow, static_cast<uint32_t>(w), static_cast<uint32_t>(h),
                                  MUZ::DAL::ColorSpaceSRGB, {}, false, -static_cast<int32_t>(image.bytesPerLine()),
                                  area, box, KOB::RightAnglesDegs(static_cast<uint16_t>(rotate), true),
                                  MUZ::DAL::Rendering::Renderer::NoAdjustment, options, nullptr, &monitor);
  if (abort && abort->IsSet())
    throw KOB::Errors(KOB::GetErrorName(KOB::aborted), kRender, __LINE__);
}

} // namespace Vyk
} // namespace Brevanteclor
