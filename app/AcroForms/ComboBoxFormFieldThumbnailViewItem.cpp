#include "app/AcroForms/ComboBoxFormFieldThumbnailViewItem.h"

#include "app/AcroForms/AcroFormFieldBackgroundItem.h"
#include "app/AcroForms/ComboBoxAcroForm.h"

namespace Brevanteclor {
namespace Vyk {

ComboBoxFormFieldThumbnailViewItem::ComboBoxFormFieldThumbnailViewItem(QVector<QImage>& images,
                                                                       std::shared_ptr<ComboBoxAcroForm> field,
                                                                       BasicPageItem* pageItem, QObject* parent)
    : ThumbnailAcroFormFieldItem(images, std::move(field), pageItem, parent) {}

void ComboBoxFormFieldThumbnailViewItem::SetImages(QVector<QImage>& images) {
  if (AcroFormFieldBackgroundItem* look = GetLook()) {
    look->SetImages(images);
    look->update();
  }
}

void ComboBoxFormFieldThumbnailViewItem::UpdateState() {
  RerenderImages();
  if (AcroFormFieldBackgroundItem* look = GetLook())
    look->update();
}

void ComboBoxFormFieldThumbnailViewItem::SetActive(bool active) { SetActiveFlag(active); }

} // namespace Vyk
} // namespace Brevanteclor
