#pragma once
// A button that is only a picture filling its whole rectangle: one picture per
// state (normal, hover, pressed or checked, disabled, focus) for the current
// theme, no frame, face or text. Its owner fixes its size.
#include "app/Widgets/PictureStateButton.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QPixmap>

namespace Brevanteclor {
namespace Vyk {

class ImageButton : public PictureStateButton, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  ImageButton(const QString& basePath, QWidget* parent);
  void SetUITheme(UITheme theme) override;
  // An empty path keeps the pictures shown so far.
  void SetImage(const QString& path);
  // A picture its owner has read (content from outside, checked there): it is
  // shown in every state, within the button and keeping its proportions,
  // instead of files read at each paint. A null picture gives the state
  // pictures back.
  void SetPicture(const QPixmap& picture);
  const QPixmap& GetPicture() const { return m_picture; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPixmap m_picture;
};

} // namespace Vyk
} // namespace Brevanteclor
