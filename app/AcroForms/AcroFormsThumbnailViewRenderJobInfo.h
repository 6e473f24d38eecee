#pragma once
// The thumbnails' record: their field images depend on the page image's
// size alone.
#include "app/AcroForms/AcroFormsRenderJobInfo.h"

namespace Brevanteclor {
namespace Vyk {

class AcroFormsThumbnailViewRenderJobInfo : public AcroFormsRenderJobInfo {
  Q_OBJECT
public:
  using AcroFormsRenderJobInfo::AcroFormsRenderJobInfo;

  bool HasChanged(QSize pageImageSize, const InteractionMode& mode, qreal zoom) const override;
  void Store(QSize pageImageSize, const InteractionMode& mode, qreal zoom) override;
};

} // namespace Vyk
} // namespace Brevanteclor
