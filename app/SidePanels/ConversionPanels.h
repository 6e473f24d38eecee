#pragma once
// The right dock's panels: comments, signatures and features. Shown while the view is in
// selection, hand or annotation-tool mode; an annotation tool brings the
// comments panel to the front. The comments panel is in front as the window
// starts; the signatures and features panels behind it are built when first
// brought to the front or asked for (the signatures panel also as soon as a
// bound document has signature fields, whose clicks bring it forward): their
// tabs are there from the start, and what they missed is replayed.
#include "app/SidePanels/TabbedRightSidePanels.h"

#include <QPointer>

namespace Brevanteclor {
namespace Vyk {

class ConversionDocument;
class ProFeaturesDescriptionPanel;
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
  ProFeaturesDescriptionPanel* GetFeaturesPanel();
  // Builds the signatures panel if it is not yet.
  PDFDigitalSignaturesPanel* GetPDFDigitalSignaturesPanel();
  // Null while not built yet.
  const PDFDigitalSignaturesPanel* FindPDFDigitalSignaturesPanel() const { return m_signatures; }
  const ProFeaturesDescriptionPanel* FindFeaturesPanel() const { return m_features; }
  bool AreAllPanelsBuilt() const { return m_signatures && m_features; }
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
  void BuildSignaturesPanel();
  void BuildFeaturesPanel();
  // Puts a panel built late in its placeholder's place at the shared width,
  // and replays the mode and the bound view.
  void InstallPanel(int index, RightSidePanel* panel);

  InteractionMode m_lastMode;
  PDFAnnotationsPanel* m_annotations;
  PDFDigitalSignaturesPanel* m_signatures = nullptr;
  ProFeaturesDescriptionPanel* m_features = nullptr;
  QPointer<MainDocView> m_view;
  // The view (and its document) whose signature fields were last looked for
  // while the signatures panel was not built.
  QPointer<MainDocView> m_fieldsReadView;
  QPointer<ConversionDocument> m_fieldsReadDocument;
};

} // namespace Vyk
} // namespace Brevanteclor
