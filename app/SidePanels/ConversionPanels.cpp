#include "app/SidePanels/ConversionPanels.h"

#include "app/SidePanels/FeaturesPanel.h"
#include "app/SidePanels/PDFAnnotationsPanel.h"
#include "app/SidePanels/PDFDigitalSignaturesPanel.h"

#include <QStackedWidget>
#include <QVector>
#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

ConversionPanels::ConversionPanels(QWidget* parent)
    : TabbedRightSidePanels(parent), m_annotations(new PDFAnnotationsPanel(GetStack())),
      m_signatures(new PDFDigitalSignaturesPanel(GetStack())), m_features(new FeaturesPanel(GetStack())) {
  // Made in the stack they go to: moving a built panel there would style
  // each of its widgets again under the application's style sheet.
  AddPanel(m_annotations);
  AddPanel(m_signatures);
  AddPanel(m_features);
  EqualizePanelWidths();
}

void ConversionPanels::EqualizePanelWidths() {
  // The dock keeps one width whichever panel is in front.
  QVector<RightSidePanel*> panels;
  int widest = 0;
  for (int i = 0; i < GetStack()->count(); ++i)
    if (auto* panel = qobject_cast<RightSidePanel*>(GetStack()->widget(i))) {
      panels.append(panel);
      widest = std::max(widest, panel->GetScrollAreaWidth());
    }
  for (RightSidePanel* panel : panels)
    panel->SetScrollAreaWidth(widest);
}

QWidget* ConversionPanels::GetCurrentPanel() const { return GetStack()->currentWidget(); }

void ConversionPanels::ActivatePDFAnnotationsPanel() { Activate(GetStack()->indexOf(m_annotations)); }

void ConversionPanels::ActivatePDFDigitalSignaturesPanel() { Activate(GetStack()->indexOf(m_signatures)); }

namespace {
bool ShowsPanels(const InteractionMode& mode) { return mode.mode >= 1 && mode.mode <= 3; }
} // namespace

void ConversionPanels::OnInteractionModeChanged(const InteractionMode& mode) {
  if (ShowsPanels(mode)) {
    if (isHidden()) {
      show();
      emit Shown();
    }
  } else if (!isHidden()) {
    hide();
    emit Hidden();
  }
  TabbedRightSidePanels::OnInteractionModeChanged(mode);
  if (mode.mode == 3 && mode.tool >= 2 && mode.tool <= 11)
    ActivatePDFAnnotationsPanel();
  m_lastMode = mode;
}

void ConversionPanels::OnPDFReviewPanelsActionToggled(bool on) {
  if (on && ShowsPanels(m_lastMode)) {
    if (isHidden()) {
      show();
      emit Shown();
    }
  } else if (!isHidden()) {
    hide();
    emit Hidden();
  }
}

} // namespace Vyk
} // namespace Brevanteclor
