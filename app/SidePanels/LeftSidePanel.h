#pragma once
// The base of the panels of the left dock: a frame with its title, the path of
// its tab icon, a header row with the panel's menu button (its title) and the
// button that collapses the dock, and a vertical layout for the content.
#include "app/Widgets/Button.h"
#include "app/Widgets/ImageButton.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QWidget>

class QMenu;
class QVBoxLayout;
class QLabel;

namespace Brevanteclor {
namespace Vyk {

class MainDocView;
struct InteractionMode;

class LeftSidePanel : public QWidget, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  // The header's title button; a click opens the panel's menu.
  class MenuButton : public Button {
  public:
    MenuButton(const QString& title, QWidget* parent);
    QSize sizeHint() const override;
  };
  // The header's last button: it only reports the click, the dock collapses.
  class CollapseButton : public ImageButton {
  public:
    explicit CollapseButton(QWidget* parent);
  };

  LeftSidePanel(const QString& title, const QString& tabIconPath, QWidget* parent);

  QString GetTitle() const { return m_title; }
  // The tab's images: shown on the current tab, and on the others.
  QString GetSelectedIconPath() const { return m_selectedIconPath; }
  QString GetIconPath() const { return m_iconPath; }
  // The background is painted from the theme: a theme change only repaints.
  void SetUITheme(UITheme theme) override;
  virtual void SetMainDocView(MainDocView* view) = 0;
  // Both null until the header row is built.
  MenuButton* GetMenuButton() const { return m_menuButton; }
  CollapseButton* GetCollapseButton() const { return m_collapseButton; }

signals:
  void CollapseClicked();

protected:
  // The header row: the menu button, a stretch, each given widget in order
  // (null ones leave no gap) and the collapse button.
  void CreateHeaderBar(QMenu* menu, QWidget* w1 = nullptr, QWidget* w2 = nullptr, QWidget* w3 = nullptr,
                       QWidget* w4 = nullptr);
  QVBoxLayout* GetLayout() const { return m_layout; }
  // Installs the main column on the panel, once a subclass has filled it;
  // the column is the panel's layout from the start, so this keeps it.
  void ApplyLayout();
  void paintEvent(QPaintEvent* event) override;

private:
  QString m_title;
  QString m_selectedIconPath;
  QString m_iconPath;
  QVBoxLayout* m_layout;
  MenuButton* m_menuButton = nullptr;
  CollapseButton* m_collapseButton = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor
