/*
 * Builds the common frame of a left dock panel: one column is installed at construction, the
 * header row is appended to it on request, and subclasses add their content to the same column.
 * The background colour is looked up at each paint, so no theme is stored.
 */
#include "app/SidePanels/LeftSidePanel.h"

#include "app/Common/UIHelpers.h"
#include "app/Widgets/ImageLabel.h"
#include "app/Widgets/Label.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

LeftSidePanel::LeftSidePanel(const QString& title, const QString& tabIconPath, QWidget* parent)
    : QWidget(parent), m_title(title), m_layout(new QVBoxLayout(this)) {
  // The border rule matches by this name, so the panel's children get no border; renaming the
  // panel would lose the rule.
  setObjectName("leftSidePanelWidget");
  // clang-format off
  setStyleSheet(QString("#leftSidePanelWidget{border-left: %1px solid rgb( 160, 160, 160 );}QMenu{font-family: \"Tahoma\";font-size: %2px;}")
                    .arg(UIScaled(1))
                    .arg(UIScaled(11)));
  // clang-format on
  setMinimumWidth(UIScaled(220));
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
  m_selectedIconPath = GetStateImagePath(tabIconPath, ImageState::Pressed, true);
  m_iconPath = GetStateImagePath(tabIconPath, ImageState::Normal, true);
  // Within this constructor the call reaches this class's version, not a subclass's override.
  SetUITheme(GetCurrentUITheme());
}

LeftSidePanel::MenuButton::MenuButton(const QString& title, QWidget* parent)
    : Button(QString(), parent, Standard, true) {
  setFixedHeight(UIScaled(22));
  setFocusPolicy(Qt::NoFocus);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(UIScaled(5), UIScaled(2), UIScaled(4), UIScaled(2));
  row->setSpacing(UIScaled(2));
  row->addWidget(new Label(title, this), 0, Qt::AlignVCenter);
  row->addWidget(new ImageLabel(QString(":/Images/PreviewPanel/MenuButton-Icon.%1").arg(GetImageFileSuffix()),
                                UIScaled(16), UIScaled(16), this),
                 0, Qt::AlignVCenter);
}

// The button's own text is empty, so its size comes from the row: unscaled, a label 60 wide gives
// 5 + 60 + 2 + 16 + 4 = 87.
QSize LeftSidePanel::MenuButton::sizeHint() const { return layout()->sizeHint(); }

LeftSidePanel::CollapseButton::CollapseButton(QWidget* parent)
    : ImageButton(QString(":/Images/SidePanels/ShowHideButton/Left.%1").arg(GetImageFileSuffix()), parent) {
  setFixedSize(UIScaled(16), UIScaled(16));
  setFocusPolicy(Qt::NoFocus);
  setToolTip(tr("Hide Side Panels"));
}

void LeftSidePanel::CreateHeaderBar(QMenu* menu, QWidget* w1, QWidget* w2, QWidget* w3, QWidget* w4) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(UIScaled(10));
  m_menuButton = new MenuButton(m_title, this);
  if (menu)
    m_menuButton->setMenu(menu);
  row->addWidget(m_menuButton);
  row->addStretch(1);
  for (QWidget* extra : {w1, w2, w3, w4})
    if (extra)
      row->addWidget(extra);
  m_collapseButton = new CollapseButton(this);
  connect(m_collapseButton, &QAbstractButton::clicked, this, &LeftSidePanel::CollapseClicked);
  row->addWidget(m_collapseButton);
  // Appends to the column, so the header must be created before any content to stand on top. Here
  // the row's widgets also become the panel's children.
  m_layout->addLayout(row);
}

// The argument is not needed: the repaint asks for the current theme itself.
void LeftSidePanel::SetUITheme(UITheme) { update(); }

void LeftSidePanel::ApplyLayout() {
  if (layout() != m_layout)
    setLayout(m_layout);
}

void LeftSidePanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(Qt::NoPen);
  painter.fillRect(rect(), GetThemeColor(GetCurrentUITheme(), 7));
}

} // namespace Vyk
} // namespace Brevanteclor
