/*
 * Lays a picture, words or both out as child widgets inside a button whose own text stays empty.
 * The two constructors share SetUp and differ in alignment. Without content they create no layout,
 * and sizeHint depends on that to choose its source.
 */
#include "app/SidePanels/RightSidePanelToolButton.h"

#include "app/Widgets/ImageLabel.h"
#include "app/Widgets/Label.h"

#include <QHBoxLayout>

namespace Brevanteclor {
namespace Vyk {

void RightSidePanel::ToolButton::SetUp() {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
  // A click leaves the keyboard focus where it was.
  setFocusPolicy(Qt::NoFocus);
}

RightSidePanel::ToolButton::ToolButton(const QString& iconPath, int width, int height, QWidget* parent)
    : Button(QString(), parent, Standard, false) {
  SetUp();
  // Returning before a layout exists leaves m_image null and makes sizeHint fall back to the base
  // button.
  if (iconPath.isEmpty())
    return;
  auto* row = new QHBoxLayout(this);
  const int margin = UIScaled(2);
  row->setContentsMargins(margin, margin, margin, margin);
  row->setSpacing(UIScaled(2));
  // Equal stretches on both sides centre the picture.
  row->addStretch();
  m_image = new ImageLabel(iconPath, width, height, this);
  row->addWidget(m_image, 0, Qt::AlignVCenter);
  row->addStretch();
}

RightSidePanel::ToolButton::ToolButton(const QString& iconPath, int width, int height, const QString& text,
                                       QWidget* parent)
    : Button(QString(), parent, Standard, false) {
  SetUp();
  if (iconPath.isEmpty() && text.isEmpty())
    return;
  auto* row = new QHBoxLayout(this);
  const int margin = UIScaled(2);
  row->setContentsMargins(margin, margin, margin, margin);
  row->setSpacing(UIScaled(2));
  if (!iconPath.isEmpty()) {
    m_image = new ImageLabel(iconPath, width, height, this);
    row->addWidget(m_image, 0, Qt::AlignVCenter);
  }
  if (!text.isEmpty()) {
    m_text = new Label(text, this);
    row->addWidget(m_text, 0, Qt::AlignVCenter);
  }
  // A single stretch at the end pushes the picture and words to the left.
  row->addStretch();
}

QSize RightSidePanel::ToolButton::sizeHint() const {
  // Without a layout only the kit button's own background shows.
  return layout() ? layout()->sizeHint() : Button::sizeHint();
}

} // namespace Vyk
} // namespace Brevanteclor
