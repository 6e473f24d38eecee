#include "app/SidePanels/ConversionPanels.h"

#include "app/Annotations/AnnotationController.h"
#include "app/SidePanels/PDFAnnotationsPanel.h"
#include "app/SidePanels/PDFDigitalSignaturesPanel.h"
#include "app/SidePanels/ProFeaturesDescriptionPanel.h"
#include "app/Views/MainDocView.h"
#include "app/Wrappers/PdfDocument.h"

#include <QStackedWidget>
#include <QVector>
#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

namespace {
// The tabs of the panels built late: the signatures panel second, the
// features panel last.
const int kSignaturesIndex = 1;
const int kFeaturesIndex = 2;

// A bound document whose signature fields can bring the signatures panel
// forward (a click on one, the tab's signature mark) needs the panel
// connected to its view. A busy view's document is not read: the panel is
// built once the view is free again.
bool HasSignatureFields(MainDocView* view, bool busy) {
  auto* document = view && !busy ? qobject_cast<PdfDocument*>(view->GetDocument()) : nullptr;
  if (!document)
    return false;
  QVector<SignatureAcroFormPtr> fields;
  document->GetSignatureFields(fields);
  return !fields.isEmpty();
}
} // namespace

ConversionPanels::ConversionPanels(QWidget* parent)
    : TabbedRightSidePanels(parent), m_annotations(new PDFAnnotationsPanel(GetStack())) {
  // Made in the stack it goes to: moving a built panel there would style
  // each of its widgets again under the application's style sheet.
  AddPanel(m_annotations);
  // The panels behind it hold their tabs from the start; their places in
  // the stack wait for them (each costs a scroll area and its bars styled
  // and sized before the first page could show).
  // The signatures tab shows the title and icon the panel is built with.
  for (const auto& tab :
       {std::make_pair(
            QStringLiteral("Digital Signatures"),
            QString(":/Images/SidePanels/TabBar-Conversion-PDFDigitalSignatures.%1").arg(GetImageFileSuffix())),
        std::make_pair(ProFeaturesDescriptionPanel::TabTitle(), ProFeaturesDescriptionPanel::TabIconBase())})
    AddTab(new QWidget(GetStack()), tab.first, GetStateImagePath(tab.second, ImageState::Normal, true),
           GetStateImagePath(tab.second, ImageState::Pressed, true));
  EqualizePanelWidths();
}

void ConversionPanels::InstallPanel(int index, RightSidePanel* panel) {
  const int widest = m_annotations->GetScrollAreaWidth();
  ReplacePage(index, panel);
  EqualizePanelWidths();
  // What it missed: the mode and the bound view.
  panel->OnInteractionModeChanged(m_lastMode);
  if (m_view)
    panel->SetMainDocView(m_view);
  if (m_annotations->GetScrollAreaWidth() != widest)
    emit RequiredWidthChanged();
}

void ConversionPanels::BuildSignaturesPanel() {
  if (m_signatures)
    return;
  m_signatures = new PDFDigitalSignaturesPanel(GetStack());
  InstallPanel(kSignaturesIndex, m_signatures);
}

void ConversionPanels::BuildFeaturesPanel() {
  if (m_features)
    return;
  m_features = new ProFeaturesDescriptionPanel(GetStack());
  InstallPanel(kFeaturesIndex, m_features);
}

void ConversionPanels::PreparePage(int index) {
  if (index == kFeaturesIndex) {
    BuildFeaturesPanel();
  } else if (index == kSignaturesIndex) {
    BuildSignaturesPanel();
  }
}

PDFDigitalSignaturesPanel* ConversionPanels::GetPDFDigitalSignaturesPanel() {
  BuildSignaturesPanel();
  return m_signatures;
}

ProFeaturesDescriptionPanel* ConversionPanels::GetFeaturesPanel() {
  BuildFeaturesPanel();
  return m_features;
}

void ConversionPanels::SetMainDocView(MainDocView* view) {
  m_view = view;
  TabbedRightSidePanels::SetMainDocView(view);
  if (m_signatures || !view)
    return;
  // The window binds the current view again on tab events: its fields are
  // read once (a busy view's when it is free).
  ConversionDocument* document = view->GetDocument();
  if (view == m_fieldsReadView && document == m_fieldsReadDocument)
    return;
  const bool busy = view->GetInteractionMode().locked;
  if (!busy) {
    m_fieldsReadView = view;
    m_fieldsReadDocument = document;
  }
  if (HasSignatureFields(view, busy))
    BuildSignaturesPanel();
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

void ConversionPanels::ActivatePDFDigitalSignaturesPanel() { Activate(kSignaturesIndex); }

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
  const bool freed = m_lastMode.locked && !mode.locked;
  m_lastMode = mode;
  // A view bound while busy is read once it is free.
  if (freed && !m_signatures && HasSignatureFields(m_view, false))
    BuildSignaturesPanel();
  if (mode.mode == 3 && mode.tool >= 2 && mode.tool <= 11)
    ActivatePDFAnnotationsPanel();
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
