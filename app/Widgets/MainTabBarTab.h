#pragma once
// One tab of the document tab bar: an icon button (the home button of the
// start page, or the signature mark of a document), the title and a close
// button, painted in the theme's colours. A standard tab reports presses,
// drags and releases so the bar can reorder; the home tab only asks for the
// start page and can collapse to its icon.
#include "app/Widgets/MainTabBar.h"

namespace Brevanteclor {
namespace Vyk {

class MainTabBar::Tab : public QWidget, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  class HomeButton;
  class DigSigButton;
  class CloseButton;
  class TitleLabel;

  Tab(DigSigStatus status, const QString& title, bool home, QWidget* parent);
  void SetText(const QString& text);
  void SetModified(bool modified);
  void SetDigSigStatus(DigSigStatus status);
  void SetSelected(bool selected);
  void Minimize();
  void Maximize();
  bool IsStdTab() const { return !m_home; }
  bool IsCollapsed() const { return m_collapsed; }
  bool IsSelected() const { return m_selected; }
  bool IsHovered() const { return m_hovered; }
  void SetUITheme(UITheme theme) override;

  TitleLabel* GetTitleLabel() const { return m_title; }
  CloseButton* GetCloseButton() const { return m_close; }
  DigSigButton* GetDigSigButton() const { return m_digSig; }
  HomeButton* GetHomeButton() const { return m_homeButton; }

signals:
  void AboutToMove(Brevanteclor::Vyk::TabMoveDirection direction, int xShift, QPoint startPos,
                   Brevanteclor::Vyk::MainTabBar::Tab* tab);
  void Clicked(Brevanteclor::Vyk::MainTabBar::Tab* tab);
  void Close(Brevanteclor::Vyk::MainTabBar::Tab* tab);
  void Released(Brevanteclor::Vyk::MainTabBar::Tab* tab);
  void DigSigInfoRequested(Brevanteclor::Vyk::MainTabBar::Tab* tab);
  void OpenStartPage();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  QPoint PointerInBar(QMouseEvent* event) const;

  bool m_home = false;
  bool m_collapsed = false;
  bool m_selected = false;
  bool m_hovered = false;
  bool m_dragging = false;
  HomeButton* m_homeButton = nullptr;
  DigSigButton* m_digSig = nullptr;
  QWidget* m_spacer = nullptr;
  TitleLabel* m_title = nullptr;
  CloseButton* m_close = nullptr;
  QPoint m_pressPos;
  QPoint m_lastPos;
  QPoint m_startPos;
};

} // namespace Vyk
} // namespace Brevanteclor
