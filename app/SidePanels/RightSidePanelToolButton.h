#pragma once
// A right-dock panel's tool button: the kit's button showing a picture,
// centred, or a picture and words, left-aligned. Its picture takes its
// disabled look with the button.
#include "app/SidePanels/RightSidePanel.h"
#include "app/Widgets/Button.h"

namespace Brevanteclor {
namespace Vyk {

class ImageLabel;
class Label;

class RightSidePanel::ToolButton : public Button {
  Q_OBJECT
public:
  ToolButton(const QString& iconPath, int width, int height, QWidget* parent);
  ToolButton(const QString& iconPath, int width, int height, const QString& text, QWidget* parent);
  QSize sizeHint() const override;
  // Null when the button shows no picture, or no words.
  ImageLabel* GetImageLabel() const { return m_image; }
  Label* GetTextLabel() const { return m_text; }

private:
  void SetUp();

  ImageLabel* m_image = nullptr;
  Label* m_text = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor
