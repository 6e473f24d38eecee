/*
 * Builds one tab out of small child widgets and turns mouse input into signals for the bar. The
 * tab does not select or move itself: it reports presses, drags and releases, and the bar answers
 * with SetSelected and move. A home tab has a home button and can be collapsed, while other tabs
 * have a signature button and can be dragged. Painting depends on the selected, hovered and
 * collapsed flags, so their setters end with update.
 */
#include "app/Widgets/MainTabBarTab.h"

#include "app/Widgets/MainTabBarTabCloseButton.h"
#include "app/Widgets/MainTabBarTabDigSigButton.h"
#include "app/Widgets/MainTabBarTabHomeButton.h"
#include "app/Widgets/MainTabBarTabTitleLabel.h"
#include "app/Widgets/WidgetFrames.h"

#include <QHBoxLayout>
#include <QMouseEvent>

namespace Brevanteclor {
namespace Vyk {

namespace {
// An empty result means the status has no picture, which callers take as a reason to leave the
// button's image alone.
QString MainTabBarDigSigImage(DigSigStatus status) {
  switch (status) {
  case DigSigStatus::OK: return QString(":/Images/Widgets/MainTabBar/Tab/DigSigButton-OK.%1").arg(GetImageFileSuffix());
  case DigSigStatus::Warning:
    return QString(":/Images/Widgets/MainTabBar/Tab/DigSigButton-Warning.%1").arg(GetImageFileSuffix());
  case DigSigStatus::Error:
    return QString(":/Images/Widgets/MainTabBar/Tab/DigSigButton-Error.%1").arg(GetImageFileSuffix());
  default:
    return QString();
  }
}
} // namespace

MainTabBar::Tab::Tab(DigSigStatus status, const QString& title, bool home, QWidget* parent)
    : QWidget(parent), m_home(home) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  auto* layout = new QHBoxLayout;
  layout->setContentsMargins(UIScaled(4), 0, UIScaled(5), 0);
  layout->setSpacing(0);
  // A bitmap asked for at scale 1 falls back to the drawing, the only
  // artwork that ships.
  if (home) {
    m_homeButton =
        new HomeButton(QString(":/Images/Widgets/MainTabBar/Tab/StartPage.%1").arg(GetImageFileSuffix()), this);
    m_homeButton->setObjectName("HomeButton");
    m_homeButton->setFocusPolicy(Qt::NoFocus);
    m_homeButton->setFixedSize(UIScaled(16), UIScaled(16));
    connect(m_homeButton, &QPushButton::clicked, this, &Tab::OpenStartPage);
    layout->addWidget(m_homeButton, 0, Qt::AlignVCenter);
  } else {
    m_digSig =
        new DigSigButton(QString(":/Images/Widgets/MainTabBar/Tab/DigSigButton-OK.%1").arg(GetImageFileSuffix()), this);
    m_digSig->setObjectName("DigSigButton");
    m_digSig->setFocusPolicy(Qt::NoFocus);
    m_digSig->setFixedSize(UIScaled(14), UIScaled(14));
    // Without a signature the button is hidden but still built, so SetDigSigStatus can show it
    // later.
    m_digSig->setVisible(status != DigSigStatus::None);
    if (!MainTabBarDigSigImage(status).isEmpty())
      m_digSig->SetImage(MainTabBarDigSigImage(status));
    connect(m_digSig, &QPushButton::clicked, this, [this]() { emit DigSigInfoRequested(this); });
    layout->addWidget(m_digSig, 0, Qt::AlignVCenter);
  }
  m_spacer = new QWidget(this);
  m_spacer->setFixedSize(UIScaled(5), 1);
  layout->addWidget(m_spacer);
  m_title = new TitleLabel(title, false, this);
  m_title->setAlignment(Qt::AlignLeft);
  layout->addWidget(m_title, 0, Qt::AlignVCenter);
  m_close = new CloseButton(QString(":/Images/Widgets/MainTabBar/Tab/CloseButton.%1").arg(GetImageFileSuffix()), this);
  m_close->setObjectName("CloseButton");
  m_close->setFocusPolicy(Qt::NoFocus);
  m_close->setFixedSize(UIScaled(16), UIScaled(16));
  connect(m_close, &QPushButton::clicked, this, [this]() { emit Close(this); });
  layout->addWidget(m_close, 0, Qt::AlignVCenter);
  setLayout(layout);
  setToolTip(title);
  update();
}

void MainTabBar::Tab::SetText(const QString& text) {
  m_title->SetText(text);
  setToolTip(text);
}

void MainTabBar::Tab::SetModified(bool modified) { m_title->SetModified(modified); }

void MainTabBar::Tab::SetDigSigStatus(DigSigStatus status) {
  if (m_home || !m_digSig)
    return;
  m_digSig->setVisible(status != DigSigStatus::None);
  // A status without a picture of its own (none, or an unknown one) keeps
  // the picture the button has.
  const QString image = MainTabBarDigSigImage(status);
  if (!image.isEmpty())
    m_digSig->SetImage(image);
  m_digSig->update();
}

void MainTabBar::Tab::SetSelected(bool selected) {
  m_selected = selected;
  update();
}

void MainTabBar::Tab::Minimize() {
  // Other tabs and repeated calls are ignored, so the hidden parts and m_collapsed cannot get out
  // of step.
  if (!m_home || m_collapsed)
    return;
  m_collapsed = true;
  // Hidden widgets take no room in the layout, which leaves the home button and the margins.
  m_spacer->hide();
  m_title->hide();
  m_close->hide();
  update();
}

void MainTabBar::Tab::Maximize() {
  if (!m_home || !m_collapsed)
    return;
  m_collapsed = false;
  m_spacer->show();
  m_title->show();
  m_close->show();
  update();
}

void MainTabBar::Tab::SetUITheme(UITheme) { update(); }

QPoint MainTabBar::Tab::PointerInBar(QMouseEvent* event) const {
  // The tab moves under the pointer during a drag, so its own coordinates would shift with it.
  // Those of the bar stay put: a press at 120 and a pointer at 150 give 30 wherever the tab is by
  // then.
  return mapToParent(event->localPos().toPoint());
}

void MainTabBar::Tab::mousePressEvent(QMouseEvent* event) {
  if (m_home) {
    // No press position is kept and Clicked is not emitted, so a press on the home tab asks for
    // the start page and leaves the selection to whoever handles that.
    emit OpenStartPage();
    return;
  }
  m_pressPos = m_lastPos = PointerInBar(event);
  m_startPos = pos();
  // This makes the tab current before the first move, which the bar's drag handling relies on.
  emit Clicked(this);
  QWidget::mousePressEvent(event);
}

void MainTabBar::Tab::mouseMoveEvent(QMouseEvent* event) {
  if (m_home) {
    QWidget::mouseMoveEvent(event);
    return;
  }
  m_dragging = true;
  const QPoint p = PointerInBar(event);
  // The direction compares with the previous event, the shift with the press. Pressed at 120, last
  // at 160 and now at 150, the tab reports Left with a shift of +30. A purely vertical move
  // reports nothing.
  if (p.x() > m_lastPos.x())
    emit AboutToMove(TabMoveDirection::Right, p.x() - m_pressPos.x(), m_startPos, this);
  else if (p.x() < m_lastPos.x())
    emit AboutToMove(TabMoveDirection::Left, p.x() - m_pressPos.x(), m_startPos, this);
  m_lastPos = p;
  QWidget::mouseMoveEvent(event);
}

void MainTabBar::Tab::mouseReleaseEvent(QMouseEvent* event) {
  // A plain click never set m_dragging, so the bar is not asked to snap the tab into place.
  if (!m_home && m_dragging) {
    emit Released(this);
    m_dragging = false;
  }
  QWidget::mouseReleaseEvent(event);
}

void MainTabBar::Tab::enterEvent(QEvent* event) {
  QWidget::enterEvent(event);
  m_hovered = true;
  update();
}

void MainTabBar::Tab::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  m_hovered = false;
  update();
}

void MainTabBar::Tab::paintEvent(QPaintEvent*) {
  const UITheme theme = GetCurrentUITheme();
  const QColor line = GetThemeColor(theme, 22);
  // An unselected tab that is not hovered uses colour 20, the bar's own background, and so blends
  // into it. The last side flag is off for a selected tab unless it is collapsed, and on for the
  // others.
  if (m_selected)
    DrawWidgetSides(this, GetThemeColor(theme, 7), line, false, false, true, m_collapsed, UIScaled(1));
  else
    DrawWidgetSides(this, GetThemeColor(theme, m_hovered ? 21 : 20), line, false, false, true, true, UIScaled(1));
}

} // namespace Vyk
} // namespace Brevanteclor
