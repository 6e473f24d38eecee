#pragma once
// The base of the panels of the right dock: a frame with its title, the path
// of its tab icon and a vertical layout for the panel's content.
#include <QWidget>

class QVBoxLayout;

namespace Brevanteclor {
namespace Vyk {

class MainDocView;
struct InteractionMode;

class RightSidePanel : public QWidget {
  Q_OBJECT
public:
  RightSidePanel(const QString& title, const QString& tabIconPath, QWidget* parent);

  QString GetTitle() const { return m_title; }
  QString GetTabIconPath() const { return m_tabIconPath; }
  virtual void SetMainDocView(MainDocView* view) = 0;
  virtual void OnInteractionModeChanged(const InteractionMode& mode) = 0;

protected:
  QVBoxLayout* GetLayout() const { return m_layout; }

private:
  QString m_title;
  QString m_tabIconPath;
  QVBoxLayout* m_layout;
};

} // namespace Vyk
} // namespace Brevanteclor
