#include "app/AcroForms/ThumbnailAcroFormFieldItem.h"
#include "app/Common/DebugMessages.h"

#include "app/AcroForms/AcroFormFieldThumbnailBackgroundItem.h"

namespace Brevanteclor {
namespace Vyk {

ThumbnailAcroFormFieldItem::ThumbnailAcroFormFieldItem(QVector<QImage>& images, AcroFormPtr field,
                                                       QGraphicsItem* pageItem, QObject* parent)
    : AcroFormFieldItem(field, parent),
      m_look(new AcroFormFieldThumbnailBackgroundItem(field, field && field->IsFlagSet(AcroFormField::Required),
                                                      pageItem)) {
  UpdateGeometry();
  SetImages(images);
}

ThumbnailAcroFormFieldItem::~ThumbnailAcroFormFieldItem() {
  VYK_DEBUG << "~ThumbnailAcroFormFieldItem";
  delete m_look.data();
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

void ThumbnailAcroFormFieldItem::SetImages(const QVector<QImage>& images) {
  if (m_look)
    m_look->SetImages(images);
}

} // namespace Vyk
} // namespace Brevanteclor
