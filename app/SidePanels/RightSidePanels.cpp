/*
 * Wraps the panel set in a fixed dock and keeps the dock's visibility and width in step with it.
 * Signals from the set drive this: Shown and Hidden show or hide the dock, while a tab change or a
 * new required width resizes it. The other methods pass their calls on to the set.
 */
#include "app/SidePanels/RightSidePanels.h"

#include "app/SidePanels/ConversionPanels.h"

#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

RightSidePanels::RightSidePanels(QWidget* parent) : QDockWidget(parent) {
  setObjectName("RightSidePanels");
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  // Without any features the user cannot close, move or float the dock.
  setFeatures(QDockWidget::NoDockWidgetFeatures);
  setAllowedAreas(Qt::RightDockWidgetArea);
  // Fetched before the replacement, since titleBarWidget() returns the new widget afterwards. The
  // empty widget stands in for the title bar.
  QWidget* oldTitle = titleBarWidget();
  setTitleBarWidget(new QWidget(this));
  if (oldTitle)
    oldTitle->deleteLater();
  auto* content = new QWidget(this);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Made where it goes (a move would style all the panels again).
  m_panels = new ConversionPanels(content);
  layout->addWidget(m_panels);
  connect(m_panels, &ConversionPanels::Hidden, this, &RightSidePanels::OnPanelHidden);
  // Queued, so the dock is shown from the event loop after the set's own signal handling has
  // finished.
  connect(m_panels, &ConversionPanels::Shown, this, &RightSidePanels::OnConversionPanelsShown, Qt::QueuedConnection);
  connect(m_panels, &ConversionPanels::CurrentTabSet, this, &RightSidePanels::OnCurrentTabSet);
  connect(m_panels, &ConversionPanels::RequiredWidthChanged, this, [this]() {
    // While the set is hidden the width is left alone; OnConversionPanelsShown reads it afresh.
    if (!m_panels->isHidden())
      setFixedWidth(m_panels->GetRequiredWidth());
  });
  setWidget(content);
  // Starts hidden and appears once the set reports that it is shown.
  hide();
}

void RightSidePanels::SetMainDocView(MainDocView* view) { m_panels->SetMainDocView(view); }

void RightSidePanels::OnInteractionModeChanged(const InteractionMode& mode) {
  m_panels->OnInteractionModeChanged(mode);
}

PDFAnnotationsPanel* RightSidePanels::GetPDFAnnotationsPanel() const { return m_panels->GetPDFAnnotationsPanel(); }

void RightSidePanels::ActivatePDFAnnotationsPanel() { m_panels->ActivatePDFAnnotationsPanel(); }

PDFDigitalSignaturesPanel* RightSidePanels::GetPDFDigitalSignaturesPanel() {
  return m_panels->GetPDFDigitalSignaturesPanel();
}

const PDFDigitalSignaturesPanel* RightSidePanels::FindPDFDigitalSignaturesPanel() const {
  return m_panels->FindPDFDigitalSignaturesPanel();
}

void RightSidePanels::ActivatePDFDigitalSignaturesPanel() { m_panels->ActivatePDFDigitalSignaturesPanel(); }

void RightSidePanels::OnConversionPanelsShown() {
  show();
  setFixedWidth(m_panels->GetRequiredWidth());
}

void RightSidePanels::OnPanelHidden() {
  // isHidden() is true only if the set itself was hidden, not when merely a parent is, so hiding a
  // parent does not make the dock hide itself.
  if (m_panels->isHidden())
    hide();
}

void RightSidePanels::OnCurrentTabSet(int) { setFixedWidth(m_panels->GetRequiredWidth()); }

} // namespace Vyk
} // namespace Brevanteclor
