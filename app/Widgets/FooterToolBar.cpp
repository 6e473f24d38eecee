#include "app/Widgets/FooterToolBar.h"

#include "app/Actions/ActionId.h"
#include "app/Actions/ActionManager.h"
#include "app/Common/UIHelpers.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/MainPagesView.h"
#include "app/Widgets/ImageCaptionButton.h"
#include "app/Widgets/Label.h"
#include "app/Widgets/SearchBox.h"
#include "app/Widgets/ZoomComboBox.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

FooterToolBar::FooterToolBar(QWidget* parent) : QWidget(parent), m_theme(GetCurrentUITheme()) {
  setObjectName("FooterToolBar");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(UIScaled(6), UIScaled(2), UIScaled(6), UIScaled(2));
  layout->setSpacing(UIScaled(4));
  AddActionButton(ActionId::FirstPage, "First", "first");
  AddActionButton(ActionId::PreviousPage, "Previous", "previous");
  m_pageField = new QLineEdit(this);
  m_pageField->setObjectName("page");
  m_pageField->setAlignment(Qt::AlignRight);
  m_pageField->setFocusPolicy(Qt::ClickFocus);
  m_pageField->setFixedSize(UIScaled(50), UIScaled(22));
  m_pageField->setToolTip(tr("Current Page"));
  layout->addWidget(m_pageField);
  m_controls << m_pageField;
  connect(m_pageField, &QLineEdit::returnPressed, this, &FooterToolBar::OnPageFieldReturn);
  // Themed labels: their text keeps its contrast on the bar's colour.
  auto* slash = new Label("/", this);
  slash->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(slash);
  m_pageCount = new Label(QString(), this);
  m_pageCount->setObjectName("pageCount");
  m_pageCount->setFixedWidth(UIScaled(37));
  m_pageCount->setToolTip(tr("Number of Pages"));
  layout->addWidget(m_pageCount);
  AddActionButton(ActionId::NextPage, "Next", "next");
  AddActionButton(ActionId::LastPage, "Last", "last");
  layout->addSpacing(UIScaled(10));
  AddActionButton(ActionId::RotateClockwise, "RotateCW", "rotateCW");
  AddActionButton(ActionId::RotateCounterclockwise, "RotateCCW", "rotateCCW");
  layout->addSpacing(UIScaled(10));
  AddActionButton(ActionId::ZoomIn, "ZoomIn", "zoomIn");
  AddActionButton(ActionId::ZoomOut, "ZoomOut", "zoomOut");
  m_zoom = new ZoomComboBox(this);
  m_zoom->setObjectName("zoom");
  m_zoom->setFocusPolicy(Qt::ClickFocus);
  m_zoom->setFixedWidth(UIScaled(100));
  m_zoom->setToolTip(tr("Current Zoom"));
  layout->addWidget(m_zoom);
  m_controls << m_zoom;
  layout->addSpacing(UIScaled(10));
  AddLayoutButton(MainPagesView::SinglePage, "SinglePage", tr("Single Page View"), "singlePage");
  AddLayoutButton(MainPagesView::SinglePageContinuous, "SinglePageContinuous", tr("Single Page Continuous View"),
                  "singlePageContinuous");
  AddLayoutButton(MainPagesView::TwoPage, "TwoPage", tr("Two Page View"), "twoPage");
  AddLayoutButton(MainPagesView::TwoPageContinuous, "TwoPageContinuous", tr("Two Page Continuous View"),
                  "twoPageContinuous");
  layout->addStretch(1);
  m_search = new SearchBox(this);
  layout->addWidget(m_search);
  m_controls << m_search;
  // At the right end: the whole interface between its dark and light theme.
  layout->addSpacing(UIScaled(10));
  ImageCaptionButton* theme = AddButton("Theme", "theme");
  theme->setFocusPolicy(Qt::NoFocus);
  theme->setToolTip(tr("Theme"));
  connect(theme, &QAbstractButton::clicked, this, &FooterToolBar::Theme);
  SetMainDocView(nullptr);
}

ImageCaptionButton* FooterToolBar::AddButton(const QString& image, const QString& name) {
  // The artwork ships as SVG only, which is sharp at every scale.
  auto* button =
      new ImageCaptionButton(QString(":/Images/FooterToolBar/%1.svg").arg(image), UIScaled(24), UIScaled(24), this);
  button->setObjectName(name);
  button->setFixedSize(UIScaled(24), UIScaled(24));
  layout()->addWidget(button);
  m_buttons << button;
  m_controls << button;
  return button;
}

ImageCaptionButton* FooterToolBar::AddActionButton(int actionId, const QString& image, const QString& name) {
  ImageCaptionButton* button = AddButton(image, name);
  // The action table's action, with its shortcut: one action per shortcut.
  // The button triggers it and follows its enabled state.
  if (QAction* action = ActionManager::Instance()->GetAction(actionId)) {
    button->setToolTip(action->text().remove('&'));
    button->setEnabled(action->isEnabled());
    connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::changed, button, [button, action]() { button->setEnabled(action->isEnabled()); });
  }
  return button;
}

ImageCaptionButton* FooterToolBar::AddLayoutButton(int viewMode, const QString& image, const QString& toolTip,
                                                   const QString& name) {
  ImageCaptionButton* button = AddButton(image, name);
  button->setCheckable(true);
  button->setToolTip(toolTip);
  m_layoutButtons << button;
  connect(button, &QAbstractButton::clicked, this, [this, viewMode]() {
    if (m_view)
      m_view->SetViewMode(viewMode);
    UpdateViewModeButtons();
  });
  return button;
}

void FooterToolBar::SetUITheme(UITheme theme) {
  m_theme = theme;
  for (ImageCaptionButton* button : m_buttons)
    button->SetImage(theme, button->GetImage());
  update();
}

void FooterToolBar::SetMainDocView(DocumentTabView* view) {
  for (const QMetaObject::Connection& c : m_connections)
    disconnect(c);
  m_connections.clear();
  m_view = view;
  m_zoom->SetMainDocView(view ? view->GetPagesView() : nullptr);
  m_search->SetMainDocView(view);
  m_pageField->setEnabled(view != nullptr);
  for (ImageCaptionButton* button : m_layoutButtons)
    button->setEnabled(view != nullptr);
  if (view) {
    m_connections << connect(view, &MainDocView::CurrentPageNoChanged, this, &FooterToolBar::UpdatePageNumber);
    m_connections << connect(view->GetPagesView(), &MainPagesView::ViewModeChanged, this,
                             &FooterToolBar::UpdateViewModeButtons);
    m_zoom->OnMainDocViewZoomChanged(view->GetZoom());
  }
  UpdatePageNumber();
  UpdateViewModeButtons();
}

void FooterToolBar::UpdatePageNumber() {
  if (!m_view) {
    m_pageField->clear();
    m_pageCount->clear();
    return;
  }
  const int count = m_view->GetPageItemsCount();
  m_pageField->setValidator(new QIntValidator(1, std::max(1, count), m_pageField));
  m_pageField->setText(QString::number(m_view->GetCurrentPageNo()));
  m_pageCount->setText(QString::number(count));
}

void FooterToolBar::UpdateViewModeButtons() {
  const int mode = m_view ? m_view->GetPagesView()->GetViewMode() : -1;
  for (int i = 0; i < m_layoutButtons.size(); ++i)
    m_layoutButtons[i]->setChecked(i == mode);
}

void FooterToolBar::OnPageFieldReturn() {
  if (!m_view)
    return;
  bool ok = false;
  const qlonglong page = m_pageField->text().trimmed().toLongLong(&ok);
  const int count = m_view->GetPageItemsCount();
  // Clamped to the pages; a text that is no number shows the page again.
  if (ok && count > 0)
    m_view->GetPagesView()->GoToPage(quint32(std::max<qlonglong>(1, std::min<qlonglong>(page, count))), false);
  UpdatePageNumber();
  m_view->setFocus(Qt::OtherFocusReason);
}

void FooterToolBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), GetThemeColor(m_theme, 25));
  painter.setPen(GetThemeColor(m_theme, 26));
  painter.drawLine(0, 0, width() - 1, 0);
}

void FooterToolBar::FocusSearchBox() { m_search->FocusForTyping(); }

void FooterToolBar::DescribeControls(QJsonObject& controls) const {
  for (QWidget* control : m_controls) {
    if (!control->isVisible())
      continue;
    const QPoint at = control->mapToGlobal(QPoint(0, 0));
    controls.insert(control->objectName(),
                    QJsonArray{at.x(), at.y(), control->width(), control->height(), control->isEnabled()});
  }
}

} // namespace Vyk
} // namespace Brevanteclor
