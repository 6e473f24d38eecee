#pragma once
// What the start page centres: the recent files above the interface cell.
#include "app/Widgets/StartPageWidget.h"

namespace Brevanteclor {
namespace Vyk {

class StartPageWidget::ContentContainerWidget : public QWidget {
  Q_OBJECT
public:
  class Cell;
  class RecentFilesWidget;
  class UserInterfaceWidget;

  explicit ContentContainerWidget(QWidget* parent);
  RecentFilesWidget* GetRecentFiles() const { return m_recent; }
  UserInterfaceWidget* GetUserInterface() const { return m_interface; }

signals:
  void OpenRecentFile(QString path);
  void ChangeUITheme(Brevanteclor::Vyk::UITheme theme);

private:
  RecentFilesWidget* m_recent = nullptr;
  UserInterfaceWidget* m_interface = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor
