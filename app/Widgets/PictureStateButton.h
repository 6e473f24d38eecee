#pragma once
// What the picture buttons share: their pictures per state and the pointer
// state that chooses among them (under the pointer, held). A menu opened by a
// press runs inside it; once it closes the pointer may be anywhere, so the
// button rests.
#include "app/Widgets/ButtonStateImages.h"

#include <QPushButton>

namespace Brevanteclor {
namespace Vyk {

class PictureStateButton : public QPushButton {
  Q_OBJECT
public:
  QString GetImage() const { return m_basePath; }
  const ButtonStateImages& GetStateImages() const { return m_images; }

protected:
  PictureStateButton(const QString& basePath, const QString& text, QWidget* parent);
  // The picture for the present state.
  const QString& CurrentPicture() const { return m_images.Choose(*this, m_hovered, m_pressed); }
  // Where the picture is drawn: the whole button unless a kind says otherwise.
  virtual QRect PictureRect() const { return rect(); }
  // As the button is first shown its picture is drawn ahead (with the rest of
  // the window's drawings) for the paint that follows.
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;

  QString m_basePath;
  ButtonStateImages m_images;

private:
  bool m_hovered = false;
  bool m_pressed = false;
};

} // namespace Vyk
} // namespace Brevanteclor
