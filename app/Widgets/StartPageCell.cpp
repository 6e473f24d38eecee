#include "app/Widgets/StartPageCell.h"

#include "app/Widgets/StartPageCellHeaderLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

StartPageWidget::ContentContainerWidget::Cell::Cell(int width, const QString& title, QWidget* parent)
    : QWidget(parent) {
  setFixedWidth(UIScaled(width));
  setMinimumHeight(UIScaled(100));
  m_mainLayout = new QVBoxLayout(this);
  m_mainLayout->setContentsMargins(0, 0, 0, 0);
  m_mainLayout->setSpacing(UIScaled(10));
  m_mainLayout->addStretch(1);
  m_headerLayout = new QHBoxLayout;
  m_headerLayout->setSpacing(UIScaled(10));
  m_headerLayout->addWidget(new HeaderLabel(title, this));
  m_headerLayout->addStretch(0);
  m_mainLayout->addLayout(m_headerLayout);
  m_contentLayout = new QVBoxLayout;
  m_contentLayout->setContentsMargins(0, 0, 0, 0);
  m_contentLayout->setSpacing(UIScaled(10));
  m_mainLayout->addLayout(m_contentLayout);
}

} // namespace Vyk
} // namespace Brevanteclor
