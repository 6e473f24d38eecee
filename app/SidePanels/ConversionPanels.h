#pragma once
// The right dock's panels: comments, signatures and features. Shown while the view is in
// selection, hand or annotation-tool mode; an annotation tool brings the
// comments panel to the front. The comments panel is in front as the window
// starts; the features panel, last, is built when it is first brought to the
// front or asked for: its tab is there from the start.
#include "app/SidePanels/TabbedRightSidePanels.h"

#include <QPointer>

namespace Brevanteclor {
namespace Vyk {

class FeaturesPanel;
class PDFAnnotationsPanel;
class PDFDigitalSignaturesPanel;

class ConversionPanels : public TabbedRightSidePanels {
  Q_OBJECT
public:
  explicit ConversionPanels(QWidget* parent);

  void SetMainDocView(MainDocView* view) override;
  void OnInteractionModeChanged(const InteractionMode& mode) override;
  PDFAnnotationsPanel* GetPDFAnnotationsPanel() const { return m_annotations; }
  // Builds the features panel if it is not yet.
  FeaturesPanel* GetFeaturesPanel();
  PDFDigitalSignaturesPanel* GetPDFDigitalSignaturesPanel() const { return m_signatures; }
  bool AreAllPanelsBuilt() const { return m_features != nullptr; }
  QWidget* GetCurrentPanel() const;
  void ActivatePDFAnnotationsPanel();
  void ActivatePDFDigitalSignaturesPanel();
  // Every panel's scroll area as wide as the widest.
  void EqualizePanelWidths();

public slots:
  void OnPDFReviewPanelsActionToggled(bool on);

signals:
  // The widest panel changed (a panel built later was wider).
  void RequiredWidthChanged();

protected:
  void PreparePage(int index) override;

private:
  void BuildFeaturesPanel();

  InteractionMode m_lastMode;
  PDFAnnotationsPanel* m_annotations;
  PDFDigitalSignaturesPanel* m_signatures;
  FeaturesPanel* m_features = nullptr;
  QPointer<MainDocView> m_view;
};

} // namespace Vyk
} // namespace Brevanteclor
