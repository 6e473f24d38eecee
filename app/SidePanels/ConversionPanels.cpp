#include "app/SidePanels/ConversionPanels.h"

#include "app/SidePanels/FeaturesPanel.h"
#include "app/SidePanels/PDFAnnotationsPanel.h"
#include "app/SidePanels/PDFDigitalSignaturesPanel.h"
#include "app/Views/MainDocView.h"

#include <QStackedWidget>
#include <QVector>
#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

namespace {
// The features panel's tab, the last.
const int kFeaturesIndex = 2;
} // namespace

ConversionPanels::ConversionPanels(QWidget* parent)
    : TabbedRightSidePanels(parent), m_annotations(new PDFAnnotationsPanel(GetStack())),
      m_signatures(new PDFDigitalSignaturesPanel(GetStack())) {
  // Made in the stack they go to: moving a built panel there would style
  // each of its widgets again under the application's style sheet.
  AddPanel(m_annotations);
  AddPanel(m_signatures);
  // The features panel holds its tab from the start; its place in the stack
  // waits for it.
  AddTab(new QWidget(GetStack()), FeaturesPanel::TabTitle(),
         GetShippedImagePath(FeaturesPanel::TabIconBase(), ImageState::Normal),
         GetShippedImagePath(FeaturesPanel::TabIconBase(), ImageState::Pressed));
  EqualizePanelWidths();
}

void ConversionPanels::BuildFeaturesPanel() {
  if (m_features)
    return;
  const int widest = m_annotations->GetScrollAreaWidth();
  m_features = new FeaturesPanel(GetStack());
  ReplacePage(kFeaturesIndex, m_features);
  EqualizePanelWidths();
  // What it missed: the mode and the bound view.
  m_features->OnInteractionModeChanged(m_lastMode);
  if (m_view)
    m_features->SetMainDocView(m_view);
  if (m_annotations->GetScrollAreaWidth() != widest)
    emit RequiredWidthChanged();
}

void ConversionPanels::PreparePage(int index) {
  if (index == kFeaturesIndex)
    BuildFeaturesPanel();
  else if (GetStack()->widget(index) == m_signatures)
    m_signatures->PrepareCards();
}

FeaturesPanel* ConversionPanels::GetFeaturesPanel() {
  BuildFeaturesPanel();
  return m_features;
}

void ConversionPanels::SetMainDocView(MainDocView* view) {
  m_view = view;
  TabbedRightSidePanels::SetMainDocView(view);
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
