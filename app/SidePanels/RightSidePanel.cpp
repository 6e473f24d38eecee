#include "app/SidePanels/RightSidePanel.h"

#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

RightSidePanel::RightSidePanel(const QString& title, const QString& tabIconPath, QWidget* parent)
    : QWidget(parent), m_title(title), m_tabIconPath(tabIconPath), m_layout(new QVBoxLayout(this)) {
  setObjectName(title);
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(0);
}

} // namespace Vyk
} // namespace Brevanteclor
