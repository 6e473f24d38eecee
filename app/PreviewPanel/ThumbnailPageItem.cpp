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

#include <QGraphicsSceneMouseEvent>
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

void ThumbnailPageItem::SetRotation(int degrees) {
  m_rotation = ((degrees % 360) + 360) % 360;
  update();
}

void ThumbnailPageItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  RequestImage();
  const double k = scale() > 0 ? scale() : 1.0;
  const QRectF cell = boundingRect();
  painter->setPen(Qt::NoPen);
  painter->setBrush(Qt::NoBrush);
  // The selected page shows a teal square behind its picture.
  if (m_selected) {
    painter->setBrush(QColor(48, 191, 191));
    const double inset = UIScaled(1) / k;
    painter->drawRect(cell.adjusted(inset, inset, -inset, -inset));
    painter->setBrush(Qt::NoBrush);
  }
  if (m_current) {
    QPen dotted(QColor(82, 50, 30), UIScaled(1), Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
    dotted.setCosmetic(true);
    painter->setPen(dotted);
    painter->setRenderHint(QPainter::Antialiasing, false);
    const double inset = UIScaled(1) / k / 2;
    painter->drawRect(cell.adjusted(inset, inset, -inset, -inset));
    painter->setRenderHint(QPainter::Antialiasing, true);
  }
  const QRectF imageRect = GetPictureRect();
  painter->save();
  if (m_rotation != 0) {
    painter->translate(imageRect.center());
    painter->rotate(m_rotation);
    painter->translate(-imageRect.center());
  }
  if (!m_image.isNull())
    painter->drawImage(imageRect, m_image);
  painter->setPen(QPen(Qt::black, 0));
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(imageRect);
  painter->restore();
  // The page number keeps its pixel size at every zoom.
  painter->save();
  painter->scale(1 / k, 1 / k);
  const double s = GetUIScaleFactor() > 0 ? GetUIScaleFactor() : 1.0;
  QFont font(QStringLiteral("Open Sans"));
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(11 * s))));
  painter->setFont(font);
  painter->setPen(Qt::black);
  painter->drawText(QRectF(0, (Side() - 19 * s / k) * k, Side() * k, 16 * s), Qt::AlignHCenter | Qt::AlignTop,
                    QString::number(m_pageNo));
  painter->restore();
}

void ThumbnailPageItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  // Taken, so that the release comes here too.
  event->accept();
}

void ThumbnailPageItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  // Only the left button picks the page; a right click opens the strip's menu.
  if (event->button() == Qt::LeftButton)
    emit Clicked(m_pageNo);
  event->accept();
}

} // namespace Vyk
} // namespace Brevanteclor
