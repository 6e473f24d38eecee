#include "app/PreviewPanel/ThumbnailPageItem.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/UIHelpers.h"
#include "app/Main/Renderer.h"
#include "app/Views/RenderingJob.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"
#include "common/Errors.h"
#include "common/Rounding.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/rendering/PageRendering.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace Brevanteclor {
namespace Vyk {

ThumbnailPageItem::ThumbnailPageItem(PdfDocument* document, quint32 pageNo, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_document(document), m_pageNo(pageNo) {
  try {
    const PdfPagePtr page = document->GetPdfPage(pageNo);
    MUZ::RectAltUS box;
    {
      PdfDocument::NativeAccess lock(document);
      box = page->GetNativePage()->GetCropBox();
    }
    const RectAUS shown = page->FromPdf(box);
    m_pageWidth = shown.width;
    m_pageHeight = shown.height;
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
  }
}

double ThumbnailPageItem::Side() const {
  const double s = GetUIScaleFactor() > 0 ? GetUIScaleFactor() : 1.0;
  return 150 * s;
}

double ThumbnailPageItem::Fit() const {
  const double s = GetUIScaleFactor() > 0 ? GetUIScaleFactor() : 1.0;
  const double k = scale() > 0 ? scale() : 1.0;
  const double available = Side() - 11 * s / k - 16 * s / k;
  const double longer = std::max(m_pageWidth, m_pageHeight);
  return longer > 0 ? available / longer : 0;
}

QSizeF ThumbnailPageItem::GetImageSize() const {
  const double k = scale() > 0 ? scale() : 1.0;
  return QSizeF(m_pageWidth * Fit() * k, m_pageHeight * Fit() * k);
}

QSize ThumbnailPageItem::GetRenderSize() const {
  const QSizeF size = GetImageSize();
  return QSize(static_cast<int>(std::lround(size.width())), static_cast<int>(std::lround(size.height())));
}

QPointF ThumbnailPageItem::GetImagePosition() const {
  const double s = GetUIScaleFactor() > 0 ? GetUIScaleFactor() : 1.0;
  const double k = scale() > 0 ? scale() : 1.0;
  const double available = Side() - 27 * s / k;
  return QPointF((Side() - m_pageWidth * Fit()) / 2, 4 * s / k + (available - m_pageHeight * Fit()) / 2);
}

QRectF ThumbnailPageItem::GetPictureRect() const {
  return QRectF(GetImagePosition(), QSizeF(m_pageWidth * Fit(), m_pageHeight * Fit()));
}

QRectF ThumbnailPageItem::boundingRect() const { return QRectF(0, 0, Side(), Side()); }

void ThumbnailPageItem::Render() {
  const QSize size = GetRenderSize();
  if (size.isEmpty() || (m_image.size() == size && !m_image.isNull()))
    return;
  // A cell never draws beyond a sane size, whatever the zoom.
  if (size.width() > 4096 || size.height() > 4096)
    return;
  const int stride = size.width() * 3;
  std::vector<uint8_t> pixels(static_cast<size_t>(stride) * size.height(), 255);
  try {
    const PdfPagePtr page = m_document->GetPdfPage(m_pageNo);
    PdfDocument::NativeAccess lock(m_document);
    const MUZ::RectAltUS box = page->GetNativePage()->GetCropBox();
    MUZ::DAL::Rendering::RenderPage(*page->GetNativePage(), pixels.data(), static_cast<uint32_t>(size.width()),
                                    static_cast<uint32_t>(size.height()), MUZ::DAL::ColorSpaceSRGB, {1, 1, 1}, false,
                                    -stride, box, box, page->GetNativePage()->GetRotation(),
                                    MUZ::DAL::Rendering::Renderer::NoAdjustment,
                                    MUZ::DAL::Rendering::Renderer::Options(), nullptr, nullptr);
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
  }
  m_image = QImage(pixels.data(), size.width(), size.height(), stride, QImage::Format_RGB888).copy();
  update();
}

void ThumbnailPageItem::RequestImage() {
  const QSize size = GetRenderSize();
  if (size.isEmpty() || (m_image.size() == size && !m_image.isNull()) || size == m_requestedSize)
    return;
  Renderer* renderer = m_document ? m_document->GetRenderer() : nullptr;
  if (!renderer || size.width() > 4096 || size.height() > 4096) {
    Render();
    return;
  }
  m_requestedSize = size;
  const double perPointX = m_pageWidth > 0 ? size.width() / m_pageWidth : 1.0;
  const double perPointY = m_pageHeight > 0 ? size.height() / m_pageHeight : 1.0;
  renderer->AddJob(std::make_shared<RenderingJob>(m_pageNo, size, RenderingJob::ThumbnailsView, false,
                                                  RenderingJob::Visible, perPointX, perPointY, perPointX, perPointY,
                                                  InteractionMode()));
}

void ThumbnailPageItem::SetImage(const QImage& image) {
  if (image.isNull() || image.size() != GetRenderSize())
    return;
  m_image = image;
  m_requestedSize = QSize();
  update();
}

void ThumbnailPageItem::SetSelected(bool selected) {
  m_selected = selected;
  update();
}

void ThumbnailPageItem::SetCurrent(bool current) {
  m_current = current;
  update();
}

void ThumbnailPageItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  RequestImage();
  const QRectF imageRect = GetPictureRect();
  if (!m_image.isNull())
    painter->drawImage(imageRect, m_image);
  painter->setPen(QPen(Qt::black, 0));
  painter->drawRect(imageRect);
  if (m_selected || m_current) {
    QColor highlight(48, 191, 191);
    painter->setPen(QPen(QColor(highlight.red(), highlight.green(), highlight.blue(), 191), 2));
    if (m_selected)
      painter->setBrush(QColor(highlight.red(), highlight.green(), highlight.blue(), 64));
    painter->drawRect(boundingRect().adjusted(2, 2, -2, -2));
  }
  painter->setPen(Qt::black);
  painter->drawText(QRectF(0, Side() - 19, Side(), 16), Qt::AlignCenter, QString::number(m_pageNo));
}

void ThumbnailPageItem::mousePressEvent(QGraphicsSceneMouseEvent*) { emit Clicked(m_pageNo); }

} // namespace Vyk
} // namespace Brevanteclor
