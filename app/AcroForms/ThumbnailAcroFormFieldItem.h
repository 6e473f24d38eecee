#pragma once
// A form field as a page thumbnail shows it: the field's own look, drawn at
// the size the thumbnail shows it and drawn again when that size or the
// field's value changes. It takes no input: clicks go to the thumbnail.
#include "app/AcroForms/AcroFormFieldItem.h"

#include <QImage>
#include <QPointer>
#include <QVector>

class QGraphicsItem;

namespace Brevanteclor {
namespace Vyk {

class AcroFormFieldBackgroundItem;

class ThumbnailAcroFormFieldItem : public AcroFormFieldItem {
  Q_OBJECT
public:
  // pageItem: the thumbnail; the look goes on its field layer, in page
  // space (points as shown). images: the field's three looks when they were
  // drawn already.
  ThumbnailAcroFormFieldItem(QVector<QImage>& images, AcroFormPtr field, BasicPageItem* pageItem,
                             QObject* parent = nullptr);
  ~ThumbnailAcroFormFieldItem() override;

  // The field's rectangle at the thumbnail's pixels per point.
  QSize GetImageSize() const override;
  void UpdateGeometry() override;
  void UpdateState() override;
  void SetActive(bool active) override { Q_UNUSED(active); }
  // A thumbnail has no live widget.
  void SetWidgetEnabled(bool enabled) override { Q_UNUSED(enabled); }
  // The looks are drawn again at the next paint.
  void RerenderImages() override;
  void SetImages(QVector<QImage>& images) override;
  // The graphics item that shows the field (null once its thumbnail went).
  AcroFormFieldBackgroundItem* GetLook() const { return m_look.data(); }

private:
  QPointer<AcroFormFieldBackgroundItem> m_look;
};

} // namespace Vyk
} // namespace Brevanteclor
