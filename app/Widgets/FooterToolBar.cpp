#include "app/Widgets/FooterToolBar.h"

#include "app/Common/UIHelpers.h"
#include "app/Main/MainWindow.h"
#include "app/PreviewPanel/ThumbnailViewArea.h"
#include "app/SidePanels/LeftSidePanels.h"
#include "app/SidePanels/ThumbnailsPanel.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/InteractionMode.h"
#include "app/Views/MainPagesView.h"
#include "app/Widgets/FooterToolBarLabel.h"
#include "app/Widgets/FooterToolBarPageCountLabel.h"
#include "app/Widgets/FooterToolBarPageNoLineEdit.h"
#include "app/Widgets/FooterToolBarSeparator.h"
#include "app/Widgets/FooterToolBarThemeButton.h"
#include "app/Widgets/ImageCaptionButton.h"
#include "app/Widgets/SearchTextWidget.h"
#include "app/Widgets/ZoomComboBox.h"

#include <QAction>
#include <QHBoxLayout>
#include <QButtonGroup>
#include <QPainter>
#include <QRegularExpressionValidator>

namespace Brevanteclor {
namespace Vyk {

FooterToolBar::FooterToolBar(MainWindow* mainWindow, QWidget* parent)
    : QStatusBar(parent), m_mainWindow(mainWindow), m_theme(GetCurrentUITheme()), m_layoutGroup(new QButtonGroup(this)) {
  setObjectName("FooterToolBar");
  setSizeGripEnabled(false);
  setFixedHeight(UIScaled(34));
  if (QLayout* own = layout())
    own->setContentsMargins(0, 0, 0, 0);
  setContentsMargins(0, 0, 0, 0);
  m_layoutGroup->setExclusive(true);
  // No action or widget of the window has a status tip, so no message ever
  // hides the row: an empty tip only clears.
  auto* row = new QWidget(this);
  addWidget(row, 0);
  auto* layout = new QHBoxLayout(row);
  m_row = layout;
  layout->setContentsMargins(UIScaled(5), 0, UIScaled(5), 0);
  layout->setSpacing(0);
  m_first = AddButton(":/Images/FooterToolBar/First.%1", QObject::tr("First Page"), "first");
  m_previous = AddButton(":/Images/FooterToolBar/Previous.%1", QObject::tr("Previous Page"), "previous");
  layout->addSpacing(UIScaled(5));
  m_pageField = new PageNoLineEdit(this);
  m_pageField->setObjectName("page");
  m_pageField->setAlignment(Qt::AlignRight);
  m_pageField->setFocusPolicy(Qt::ClickFocus);
  m_pageField->setFixedSize(UIScaled(50), UIScaled(20));
  m_pageField->setToolTip("Current Page");
  // Any run of digits, also none while the user retypes; the view ignores a
  // number that is no page of it.
  m_pageField->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this));
  layout->addWidget(m_pageField);
  layout->addSpacing(UIScaled(6));
  m_slash = new Label("/", this);
  m_slash->setObjectName("slash");
  m_slash->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(m_slash);
  layout->addSpacing(UIScaled(6));
  m_pageCount = new PageCountLabel(this);
  m_pageCount->setObjectName("pageCount");
  m_pageCount->setFocusPolicy(Qt::NoFocus);
  m_pageCount->setFixedWidth(UIScaled(37));
  m_pageCount->setToolTip("Number of Pages");
  layout->addWidget(m_pageCount);
  m_next = AddButton(":/Images/FooterToolBar/Next.%1", QObject::tr("Next Page"), "next");
  m_last = AddButton(":/Images/FooterToolBar/Last.%1", QObject::tr("Last Page"), "last");
  AddSeparator();
  // The rotations have no action: their clicks go to the bound view.
  m_rotateCW = AddButton(":/Images/FooterToolBar/RotateCW.%1", QObject::tr("Rotate View Clockwise"), "rotateCW");
  m_rotateCCW =
      AddButton(":/Images/FooterToolBar/RotateCCW.%1", QObject::tr("Rotate View Counterclockwise"), "rotateCCW");
  AddSeparator();
  m_zoomIn = AddButton(":/Images/FooterToolBar/ZoomIn.%1", QObject::tr("Zoom In"), "zoomIn");
  m_zoomOut = AddButton(":/Images/FooterToolBar/ZoomOut.%1", QObject::tr("Zoom Out"), "zoomOut");
  layout->addSpacing(UIScaled(10));
  m_zoom = new ZoomComboBox(this);
  m_zoom->setObjectName("zoom");
  m_zoom->setFocusPolicy(Qt::ClickFocus);
  m_zoom->setFixedSize(UIScaled(100), UIScaled(20));
  m_zoom->setToolTip("Current Zoom");
  layout->addWidget(m_zoom);
  AddSeparator();
  m_singlePage = AddLayoutButton(MainPagesView::SinglePage, ":/Images/FooterToolBar/SinglePage.%1", QObject::tr("Single Page View"),
                  "singlePage");
  m_singlePageContinuous = AddLayoutButton(MainPagesView::SinglePageContinuous, ":/Images/FooterToolBar/SinglePageContinuous.%1",
                  QObject::tr("Single Page Continuous View"), "singlePageContinuous");
  layout->addSpacing(UIScaled(5));
  m_twoPage = AddLayoutButton(MainPagesView::TwoPage, ":/Images/FooterToolBar/TwoPage.%1", QObject::tr("Two Page View"), "twoPage");
  layout->addSpacing(UIScaled(10));
  m_twoPageContinuous = AddLayoutButton(MainPagesView::TwoPageContinuous, ":/Images/FooterToolBar/TwoPageContinuous.%1",
                  QObject::tr("Two Page Continuous View"), "twoPageContinuous");
  AddSeparator();
  m_search = new SearchTextWidget(this);
  m_search->setObjectName("SearchBox");
  layout->addWidget(m_search);
  layout->addStretch(1);
  // At the right end: the whole interface between its dark and light theme.
  addPermanentWidget(new Separator(this), 0);
  m_themeButton = new ThemeButton(this);
  m_themeButton->setObjectName("theme");
  addPermanentWidget(m_themeButton, 1);
  auto* end = new QWidget(this);
  end->setFixedWidth(UIScaled(5));
  addPermanentWidget(end, 0);
  m_buttons << m_themeButton;
  connect(m_themeButton, &QAbstractButton::clicked, this, &FooterToolBar::Theme);
  // The first and last page keys are the menu actions' own, which the window
  // holds already: a second action on one key would leave both dead.
  m_previousAction = AddWindowShortcut(QKeySequence(Qt::CTRL | Qt::Key_Left));
  m_nextAction = AddWindowShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right));
  m_zoomInAction = AddWindowShortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus));
  m_zoomOutAction = AddWindowShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
  SetMainDocView(nullptr);
}

QAction* FooterToolBar::AddWindowShortcut(const QKeySequence& shortcut) {
  if (!m_mainWindow)
    return nullptr;
  auto* action = new QAction(m_mainWindow);
  action->setShortcut(shortcut);
  m_mainWindow->addAction(action);
  return action;
}

ImageCaptionButton* FooterToolBar::AddButton(const QString& image, const QString& toolTip, const QString& name) {
  // Only drawings ship: a bitmap asked for at scale 1 falls back to the
  // drawing of the same name.
  auto* button = new ImageCaptionButton(QString(image).arg(GetImageFileSuffix()), UIScaled(24), UIScaled(24), this);
  button->setObjectName(name);
  button->setFixedSize(UIScaled(24), UIScaled(24));
  button->setFocusPolicy(Qt::NoFocus);
  button->setToolTip(toolTip);
  m_row->addWidget(button);
  m_buttons << button;
  return button;
}

void FooterToolBar::AddSeparator() {
  QHBoxLayout* layout = m_row;
  layout->addSpacing(UIScaled(10));
  layout->addWidget(new Separator(this));
  layout->addSpacing(UIScaled(10));
}

ImageCaptionButton* FooterToolBar::AddLayoutButton(int viewMode, const QString& image, const QString& toolTip,
                                                   const QString& name) {
  ImageCaptionButton* button = AddButton(image, toolTip, name);
  button->setCheckable(true);
  m_layoutGroup->addButton(button, viewMode);
  // The view's slot is connected while a view is bound.
  return button;
}

void FooterToolBar::SetUITheme(UITheme theme) {
  m_theme = theme;
  for (ImageCaptionButton* button : m_buttons)
    button->SetImage(theme, button->GetImage());
  m_search->SetButtonsTheme(theme);
  update();
}

ThumbnailViewArea* FooterToolBar::GetThumbnailStrip() const {
  LeftSidePanels* left = m_mainWindow ? m_mainWindow->GetLeftSidePanels() : nullptr;
  ThumbnailsPanel* thumbnails = left ? left->GetThumbnailsPanel() : nullptr;
  return thumbnails ? thumbnails->GetThumbnailViewArea() : nullptr;
}

void FooterToolBar::SetMainDocView(MainDocView* view) {
  for (const QMetaObject::Connection& c : m_connections)
    disconnect(c);
  m_connections.clear();
  m_view = view;
  if (view) {
    using Slot = void (MainDocView::*)();
    const Slot layouts[] = {&MainDocView::OnActionViewViewModeSinglePageTriggered,
                            &MainDocView::OnActionViewViewModeSinglePageContinuousTriggered,
                            &MainDocView::OnActionViewViewModeTwoPageTriggered,
                            &MainDocView::OnActionViewViewModeTwoPageContinuousTriggered};
    ImageCaptionButton* const buttons[] = {m_singlePage, m_singlePageContinuous, m_twoPage, m_twoPageContinuous};
    for (int mode = 0; mode < 4; ++mode)
      m_connections << connect(buttons[mode], &QAbstractButton::clicked, view, layouts[mode]);
    // Each button, and the window shortcut it has, calls the view's slot.
    const struct {
      ImageCaptionButton* button;
      QAction* action;
      void (MainDocView::*slot)();
    } steps[] = {{m_first, nullptr, &MainDocView::GoToFirstPage},
                 {m_previous, m_previousAction, &MainDocView::GoToPreviousPage},
                 {m_next, m_nextAction, &MainDocView::GoToNextPage},
                 {m_last, nullptr, &MainDocView::GoToLastPage},
                 {m_zoomIn, m_zoomInAction, &MainDocView::OnRequestZoomIn},
                 {m_zoomOut, m_zoomOutAction, &MainDocView::OnRequestZoomOut}};
    for (const auto& step : steps) {
      m_connections << connect(step.button, &QAbstractButton::clicked, view, step.slot);
      if (step.action)
        m_connections << connect(step.action, &QAction::triggered, view, step.slot);
    }
    // The thumbnail strip turns with the view, each by its own rotation; the
    // strip is looked up at the click, as the panel may make it later.
    m_connections << connect(m_rotateCW, &QAbstractButton::clicked, view, &MainDocView::RotateCW);
    m_connections << connect(m_rotateCW, &QAbstractButton::clicked, this, [this]() {
      if (ThumbnailViewArea* strip = GetThumbnailStrip())
        strip->RotateCW();
    });
    m_connections << connect(m_rotateCCW, &QAbstractButton::clicked, view, &MainDocView::RotateCCW);
    m_connections << connect(m_rotateCCW, &QAbstractButton::clicked, this, [this]() {
      if (ThumbnailViewArea* strip = GetThumbnailStrip())
        strip->RotateCCW();
    });
    if (auto* tabView = qobject_cast<DocumentTabView*>(view))
      m_connections << connect(tabView->GetPagesView(), &MainPagesView::ViewModeChanged, this,
                               &FooterToolBar::UpdateViewModeButtons);
  }
  // The boxes show the view's page, page count and zoom (or nothing), then
  // the layout buttons its layout.
  m_pageField->SetMainDocView(view);
  m_pageCount->SetMainDocView(view);
  m_zoom->SetMainDocView(view);
  m_search->SetMainDocView(view);
  UpdateViewModeButtons();
}

void FooterToolBar::UpdateViewModeButtons() {
  if (!m_view)
    return;
  QAbstractButton* button = m_singlePageContinuous;
  switch (m_view->GetViewMode()) {
  case 0:
    button = m_singlePage;
    break;
  case 2:
    button = m_twoPage;
    break;
  case 3:
    button = m_twoPageContinuous;
    break;
  default:
    break;
  }
  // Showing the view's layout must not replay the button's click.
  const bool blocked = button->blockSignals(true);
  button->setChecked(true);
  button->blockSignals(blocked);
}

void FooterToolBar::SetInteractionMode(InteractionMode mode) {
  bool enabled = !mode.locked;
  if (mode.mode == 0) {
    enabled = false;
    m_singlePageContinuous->setChecked(true);
  }
  ApplyEnabled(enabled);
}

void FooterToolBar::ApplyEnabled(bool enabled) {
  // In this order, whatever the order the controls sit in along the row.
  QWidget* const controls[] = {m_pageField, m_slash,    m_zoom,      m_singlePage, m_singlePageContinuous,
                               m_twoPage,   m_twoPageContinuous,     m_search,     m_first,
                               m_previous,  m_pageCount, m_next,     m_last,       m_rotateCW,
                               m_rotateCCW, m_zoomIn,    m_zoomOut};
  for (QWidget* control : controls)
    control->setEnabled(enabled);
}

void FooterToolBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), GetThemeColor(m_theme, 25));
  painter.setPen(GetThemeColor(m_theme, 26));
  painter.drawLine(0, 0, width() - 1, 0);
}

} // namespace Vyk
} // namespace Brevanteclor
