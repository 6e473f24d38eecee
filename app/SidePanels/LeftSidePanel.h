#pragma once
// The base of the panels of the left dock: a frame with its title, the path of
// its tab icon, a header row with the title and the panel's menu button, and
// a vertical layout for the panel's content.
#include <QWidget>

class QMenu;
class QToolButton;
class QVBoxLayout;
class QLabel;

namespace Brevanteclor {
namespace Vyk {

class MainDocView;
struct InteractionMode;

class LeftSidePanel : public QWidget {
  Q_OBJECT
public:
  LeftSidePanel(const QString& title, const QString& tabIconPath, QWidget* parent);

  QString GetTitle() const { return m_title; }
  QString GetTabIconPath() const { return m_tabIconPath; }
  // The tab's images: shown on the current tab, and on the others.
  QString GetSelectedIconPath() const { return m_selectedIconPath; }
  QString GetIconPath() const { return m_iconPath; }
  virtual void SetMainDocView(MainDocView* view) = 0;

protected:
  // The header row: the title and, with a menu, the button that opens it.
  void CreateHeaderBar(QMenu* menu);
  QVBoxLayout* GetLayout() const { return m_layout; }

private:
  QString m_title;
  QString m_tabIconPath;
  QString m_selectedIconPath;
  QString m_iconPath;
  QVBoxLayout* m_layout;
};

} // namespace Vyk
} // namespace Brevanteclor
