#pragma once
// A combo box on a page thumbnail: its look, drawn again when its value
// changes. A thumbnail takes no input, so it has no focus look either.
#include "app/AcroForms/ThumbnailAcroFormFieldItem.h"

#include <memory>

namespace Brevanteclor {
namespace Vyk {

class ComboBoxAcroForm;

class ComboBoxFormFieldThumbnailViewItem : public ThumbnailAcroFormFieldItem {
  Q_OBJECT
public:
  ComboBoxFormFieldThumbnailViewItem(QVector<QImage>& images, std::shared_ptr<ComboBoxAcroForm> field,
                                     BasicPageItem* pageItem, QObject* parent);

  void SetImages(QVector<QImage>& images) override;
  void UpdateState() override;
  // Only kept: nothing shows it on a thumbnail.
  void SetActive(bool active) override;
};

} // namespace Vyk
} // namespace Brevanteclor
