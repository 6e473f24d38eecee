#pragma once
// The frame of the application's ordinary modal dialogs: a flat body, a darker
// band along the bottom edge that carries a right-aligned row of buttons, and a
// size that follows the content and cannot be changed by the user.
#include "app/Widgets/ImageButton.h"
#include "app/Widgets/StandardButton.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>

class QVBoxLayout;

namespace Brevanteclor {
namespace Vyk {

class Dialog : public QDialog, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  Dialog(bool settingsButton, QWidget* parent, Qt::WindowFlags flags);

  // The settings button at the left end of the button row: a cog in its
  // state pictures.
  class SettingsButton : public ImageButton {
  public:
    explicit SettingsButton(QWidget* parent);
  };

  // Repaints: the frame's colours are looked up at every paint.
  void SetUITheme(UITheme theme) override;
  // The widget that has the keyboard focus when the dialog shows.
  void SetInitialFocus(QWidget* widget);

signals:
  void SettingsButtonClicked();

protected:
  // The last step of every subclass constructor: the button row (left widget,
  // stretch, then the buttons given, each optional) and the fixed-size layout.
  void AddButtonRow(QWidget* left, QWidget* b1, QWidget* b2, QWidget* b3, QWidget* b4);
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Removes the context-help button from the title bar.
  void RemoveHelpButton();

  bool m_settingsButton;
  QVBoxLayout* m_mainLayout;
  QPointer<QWidget> m_initialFocus;
};

} // namespace Vyk
} // namespace Brevanteclor
