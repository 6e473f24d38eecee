/*
 * Hands a field's rectangle, ready-made images and redraw requests to one graphics item on the
 * thumbnail's field layer. That item can be gone before this object, so each forwarding call
 * checks the guarded pointer first. A state update reads no value here; it only invalidates the
 * look.
 */
#include "app/AcroForms/ThumbnailAcroFormFieldItem.h"
#include "app/Common/DebugMessages.h"

#include "app/AcroForms/AcroFormFieldThumbnailBackgroundItem.h"
#include "app/Views/BasicPageItem.h"

#include <cmath>

namespace Brevanteclor {
namespace Vyk {

ThumbnailAcroFormFieldItem::ThumbnailAcroFormFieldItem(QVector<QImage>& images, AcroFormPtr field,
                                                       BasicPageItem* pageItem, QObject* parent)
    : AcroFormFieldItem(Thumbnails, images, field, pageItem, parent),
      m_look(new AcroFormFieldThumbnailBackgroundItem(field, field && field->IsFlagSet(AcroFormField::Required),
                                                      FormFieldsLayerOf(pageItem))) {
  // During construction these virtual calls run this class's versions, not a derived class's
  // overrides.
  UpdateGeometry();
  SetImages(images);
}

ThumbnailAcroFormFieldItem::~ThumbnailAcroFormFieldItem() {
  VYK_DEBUG << "~ThumbnailAcroFormFieldItem";
  // Null if the look went earlier, which makes this delete a no-op.
  delete m_look.data();
}

QSize ThumbnailAcroFormFieldItem::GetImageSize() const {
  // The result is then invalid (-1 by -1), not 0 by 0.
  if (!m_acroForm || !GetPageItem())
    return QSize();
  const QRectF area = m_acroForm->GetBoundingRect();
  // Rounds to the nearest pixel: 50 points at scale 0.25 give 12.5, so 13.
  return QSize(static_cast<int>(std::floor(std::abs(area.width()) * GetPageItem()->GetRenderScaleX() + 0.5)),
               static_cast<int>(std::floor(std::abs(area.height()) * GetPageItem()->GetRenderScaleY() + 0.5)));
}

void ThumbnailAcroFormFieldItem::UpdateGeometry() {
  if (m_look && m_acroForm)
    m_look->SetGeometry(m_acroForm->GetBoundingRect());
}

void ThumbnailAcroFormFieldItem::UpdateState() { RerenderImages(); }

void ThumbnailAcroFormFieldItem::RerenderImages() {
  if (m_look)
    m_look->Invalidate();
}

void ThumbnailAcroFormFieldItem::SetImages(QVector<QImage>& images) {
  if (m_look)
    m_look->SetImages(images);
}

} // namespace Vyk
} // namespace Brevanteclor
