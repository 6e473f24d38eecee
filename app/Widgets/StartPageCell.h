#pragma once
// A titled cell of the start page: a header row over a column of content.
#include "app/Widgets/StartPageContentContainerWidget.h"

#include <QLabel>

class QHBoxLayout;
class QVBoxLayout;

namespace Brevanteclor {
namespace Vyk {

class StartPageWidget::ContentContainerWidget::Cell : public QWidget {
  Q_OBJECT
public:
  class HeaderLabel;

  Cell(int width, const QString& title, QWidget* parent);

protected:
  QVBoxLayout* m_mainLayout = nullptr;
  QHBoxLayout* m_headerLayout = nullptr;
  QVBoxLayout* m_contentLayout = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor
