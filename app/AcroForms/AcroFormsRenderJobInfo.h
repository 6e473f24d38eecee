#pragma once
// What a page item's form-field images were last rendered for, so that new
// ones are asked of the rendering thread only when that changed. The first
// question is always answered yes.
#include "app/Views/InteractionMode.h"

#include <QObject>
#include <QSize>

namespace Brevanteclor {
namespace Vyk {

class AcroFormsRenderJobInfo : public QObject {
  Q_OBJECT
public:
  explicit AcroFormsRenderJobInfo(QObject* parent = nullptr) : QObject(parent) {}

  virtual bool HasChanged(QSize pageImageSize, const InteractionMode& mode, qreal zoom) const = 0;
  virtual void Store(QSize pageImageSize, const InteractionMode& mode, qreal zoom) = 0;

protected:
  bool SizeDiffers(QSize size) const { return size.width() != m_width || size.height() != m_height; }

  // Used by the main view's record only.
  qreal m_zoom = 0;
  qint32 m_width = -1;
  qint32 m_height = -1;
};

} // namespace Vyk
} // namespace Brevanteclor
