#pragma once
// The dock on the right of the main window: the comments and features
// panels. It shows and hides with its panel set and fits its width to it.
#include "app/Views/InteractionMode.h"

#include <QDockWidget>

namespace Brevanteclor {
namespace Vyk {

class ConversionPanels;
class MainDocView;
class PDFAnnotationsPanel;
class PDFDigitalSignaturesPanel;

class RightSidePanels : public QDockWidget {
  Q_OBJECT
public:
  explicit RightSidePanels(QWidget* parent = nullptr);

  void SetMainDocView(MainDocView* view);
  void OnInteractionModeChanged(const InteractionMode& mode);
  PDFAnnotationsPanel* GetPDFAnnotationsPanel() const;
  // Built on the first call (the dock builds it when first shown or needed).
  PDFDigitalSignaturesPanel* GetPDFDigitalSignaturesPanel();
  // Null while not built yet.
  const PDFDigitalSignaturesPanel* FindPDFDigitalSignaturesPanel() const;
  ConversionPanels* GetConversionPanels() const { return m_panels; }

public slots:
  void ActivatePDFAnnotationsPanel();
  void ActivatePDFDigitalSignaturesPanel();
  void OnConversionPanelsShown();
  void OnPanelHidden();
  void OnCurrentTabSet(int index);

private:
  ConversionPanels* m_panels;
};

} // namespace Vyk
} // namespace Brevanteclor
