#pragma once
// The start page, the first tab of the window: centred on the theme's
// background, the recent files and the interface's theme choice. Its tab can
// collapse it to the background alone.
#include "app/Widgets/UIThemedWidget.h"

#include <QWidget>

namespace Brevanteclor {
namespace Vyk {

class StartPageWidget : public QWidget, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  class ContentContainerWidget;

  StartPageWidget(QWidget* parent);
  void Minimize();
  void Maximize();
  bool IsMinimized() const { return m_minimized; }
  void SetUITheme(UITheme theme) override;

signals:
  void OpenRecentFile(QString path);
  void ChangeUITheme(Brevanteclor::Vyk::UITheme theme);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  ContentContainerWidget* m_content = nullptr;
  bool m_minimized = false;
};

} // namespace Vyk
} // namespace Brevanteclor
