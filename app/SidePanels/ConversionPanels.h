#pragma once
// The right dock's panels: comments, signatures and features. Shown while the view is in
// selection, hand or annotation-tool mode; an annotation tool brings the
// comments panel to the front.
#include "app/SidePanels/TabbedRightSidePanels.h"

namespace Brevanteclor {
namespace Vyk {

class FeaturesPanel;
class PDFAnnotationsPanel;
class PDFDigitalSignaturesPanel;

class ConversionPanels : public TabbedRightSidePanels {
  Q_OBJECT
public:
  explicit ConversionPanels(QWidget* parent);

  void OnInteractionModeChanged(const InteractionMode& mode) override;
  PDFAnnotationsPanel* GetPDFAnnotationsPanel() const { return m_annotations; }
  FeaturesPanel* GetFeaturesPanel() const { return m_features; }
  PDFDigitalSignaturesPanel* GetPDFDigitalSignaturesPanel() const { return m_signatures; }
  QWidget* GetCurrentPanel() const;
  void ActivatePDFAnnotationsPanel();
  void ActivatePDFDigitalSignaturesPanel();
  // Every panel's scroll area as wide as the widest.
  void EqualizePanelWidths();

public slots:
  void OnPDFReviewPanelsActionToggled(bool on);

private:
  InteractionMode m_lastMode;
  PDFAnnotationsPanel* m_annotations;
  PDFDigitalSignaturesPanel* m_signatures;
  FeaturesPanel* m_features;
};

} // namespace Vyk
} // namespace Brevanteclor
