#pragma once
// A button that is only a picture filling its whole rectangle: one picture per
// state (normal, hover, pressed or checked, disabled, focus) for the current
// theme, no frame, face or text. Its owner fixes its size.
#include "app/Widgets/ButtonStateImages.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QPushButton>

namespace Brevanteclor {
namespace Vyk {

class ImageButton : public QPushButton, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  ImageButton(const QString& basePath, QWidget* parent);
  void SetUITheme(UITheme theme) override;
  // An empty path keeps the pictures shown so far.
  void SetImage(const QString& path);
  QString GetImage() const { return m_basePath; }
  const ButtonStateImages& GetStateImages() const { return m_images; }

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  QString m_basePath;
  ButtonStateImages m_images;
  bool m_hovered = false;
  bool m_pressed = false;
};

} // namespace Vyk
} // namespace Brevanteclor
