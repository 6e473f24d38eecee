#pragma once
// What the start page centres: the recent files above the interface cell,
// and the banner to their right.
#include "app/Widgets/StartPageWidget.h"

namespace Brevanteclor {
namespace Vyk {

class StartPageWidget::ContentContainerWidget : public QWidget {
  Q_OBJECT
public:
  class Cell;
  class RecentFilesWidget;
  class UserInterfaceWidget;
  class AdvertisingBanner;

  ContentContainerWidget(QWidget* parent);

signals:
  void OpenRecentFile(QString path);
  void ChangeUITheme(Brevanteclor::Vyk::UITheme theme);

private:
  RecentFilesWidget* m_recent = nullptr;
  UserInterfaceWidget* m_interface = nullptr;
  AdvertisingBanner* m_banner = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor
