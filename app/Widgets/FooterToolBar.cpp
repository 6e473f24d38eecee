#include "app/Widgets/FooterToolBar.h"

#include "app/Actions/ActionId.h"
#include "app/Actions/ActionManager.h"
#include "app/Common/UIHelpers.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/MainPagesView.h"
#include "app/Widgets/SearchBox.h"
#include "app/Widgets/ZoomComboBox.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace Brevanteclor {
namespace Vyk {

FooterToolBar::FooterToolBar(QWidget* parent) : QWidget(parent) {
  setObjectName("FooterToolBar");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(UIScaled(6), UIScaled(2), UIScaled(6), UIScaled(2));
  layout->setSpacing(UIScaled(4));
  AddActionButton(ActionId::FirstPage, "|<", "first");
  AddActionButton(ActionId::PreviousPage, "<", "previous");
  m_pageField = new QLineEdit(this);
  m_pageField->setObjectName("page");
  m_pageField->setAlignment(Qt::AlignRight);
  m_pageField->setFocusPolicy(Qt::ClickFocus);
  m_pageField->setFixedSize(UIScaled(50), UIScaled(22));
  m_pageField->setToolTip(tr("Current Page"));
  layout->addWidget(m_pageField);
  m_controls << m_pageField;
  connect(m_pageField, &QLineEdit::returnPressed, this, &FooterToolBar::OnPageFieldReturn);
  auto* slash = new QLabel("/", this);
  slash->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(slash);
  m_pageCount = new QLabel(this);
  m_pageCount->setObjectName("pageCount");
  m_pageCount->setFixedWidth(UIScaled(37));
  m_pageCount->setToolTip(tr("Number of Pages"));
  layout->addWidget(m_pageCount);
  AddActionButton(ActionId::NextPage, ">", "next");
  AddActionButton(ActionId::LastPage, ">|", "last");
  layout->addSpacing(UIScaled(10));
  AddActionButton(ActionId::RotateClockwise, QString::fromUtf8("\u21bb"), "rotateCW");
  AddActionButton(ActionId::RotateCounterclockwise, QString::fromUtf8("\u21ba"), "rotateCCW");
  layout->addSpacing(UIScaled(10));
  AddActionButton(ActionId::ZoomIn, "+", "zoomIn");
  AddActionButton(ActionId::ZoomOut, QString::fromUtf8("\u2212"), "zoomOut");
  m_zoom = new ZoomComboBox(this);
  m_zoom->setObjectName("zoom");
  m_zoom->setFocusPolicy(Qt::ClickFocus);
  m_zoom->setFixedWidth(UIScaled(100));
  m_zoom->setToolTip(tr("Current Zoom"));
  layout->addWidget(m_zoom);
  m_controls << m_zoom;
  layout->addSpacing(UIScaled(10));
  AddLayoutButton(MainPagesView::SinglePage, "1", tr("Single Page View"), "singlePage");
  AddLayoutButton(MainPagesView::SinglePageContinuous, QString::fromUtf8("1\u2261"), tr("Single Page Continuous View"),
                  "singlePageContinuous");
  AddLayoutButton(MainPagesView::TwoPage, "2", tr("Two Page View"), "twoPage");
  AddLayoutButton(MainPagesView::TwoPageContinuous, QString::fromUtf8("2\u2261"), tr("Two Page Continuous View"),
                  "twoPageContinuous");
  layout->addStretch(1);
  m_search = new SearchBox(this);
  layout->addWidget(m_search);
  m_controls << m_search;
  SetMainDocView(nullptr);
}

QToolButton* FooterToolBar::AddActionButton(int actionId, const QString& text, const QString& name) {
  auto* button = new QToolButton(this);
  button->setObjectName(name);
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoRaise(true);
  button->setText(text);
  // The action table's action, with its shortcut: one action per shortcut.
  // The button triggers it and follows its enabled state.
  if (QAction* action = ActionManager::Instance()->GetAction(actionId)) {
    button->setToolTip(action->text().remove('&'));
    button->setEnabled(action->isEnabled());
    connect(button, &QToolButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::changed, button, [button, action]() { button->setEnabled(action->isEnabled()); });
  }
  layout()->addWidget(button);
  m_controls << button;
  return button;
}

QToolButton* FooterToolBar::AddLayoutButton(int viewMode, const QString& text, const QString& toolTip,
                                            const QString& name) {
  auto* button = new QToolButton(this);
  button->setObjectName(name);
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoRaise(true);
  button->setCheckable(true);
  button->setText(text);
  button->setToolTip(toolTip);
  layout()->addWidget(button);
  m_layoutButtons << button;
  m_controls << button;
  connect(button, &QToolButton::clicked, this, [this, viewMode]() {
    if (m_view)
      m_view->SetViewMode(viewMode);
    UpdateViewModeButtons();
  });
  return button;
}

void FooterToolBar::SetMainDocView(DocumentTabView* view) {
  for (const QMetaObject::Connection& c : m_connections)
    disconnect(c);
  m_connections.clear();
  m_view = view;
  m_zoom->SetMainDocView(view ? view->GetPagesView() : nullptr);
  m_search->SetMainDocView(view);
  m_pageField->setEnabled(view != nullptr);
  for (QToolButton* button : m_layoutButtons)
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
