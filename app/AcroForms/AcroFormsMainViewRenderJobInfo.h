#pragma once
// The main view's record: its field images depend on the zoom and the page
// image's size.
#include "app/AcroForms/AcroFormsRenderJobInfo.h"

namespace Brevanteclor {
namespace Vyk {

class AcroFormsMainViewRenderJobInfo : public AcroFormsRenderJobInfo {
  Q_OBJECT
public:
  using AcroFormsRenderJobInfo::AcroFormsRenderJobInfo;

  // A zoom that is not a number on either side counts as a change.
  bool HasChanged(QSize pageImageSize, const InteractionMode& mode, qreal zoom) const override;
  void Store(QSize pageImageSize, const InteractionMode& mode, qreal zoom) override;
};

} // namespace Vyk
} // namespace Brevanteclor
