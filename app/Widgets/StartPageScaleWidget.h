#pragma once
// The interface scale on the start page: 21 positions from the factor 1 to
// the largest the screen allows, between a minus and a plus button. A new
// position is kept for the next start; this run keeps its scale.
#include "app/Widgets/StartPageUserInterfaceWidget.h"

#include <QWidget>

namespace Brevanteclor {
namespace Vyk {

class ImageButton;

class StartPageWidget::ContentContainerWidget::UserInterfaceWidget::ScaleWidget : public QWidget {
  Q_OBJECT
public:
  class Slider;

  explicit ScaleWidget(QWidget* parent);
  // The factor a position stands for, with M the largest factor.
  static double FactorOfPosition(int position, double maxFactor);
  // The position of a factor, truncated toward zero, within 0..20.
  static int PositionOfFactor(double factor, double maxFactor);
  Slider* GetSlider() const { return m_slider; }
  ImageButton* GetMinusButton() const { return m_minus; }
  ImageButton* GetPlusButton() const { return m_plus; }

signals:
  void RestartRequired(bool required);

private:
  void OnValueChanged(int value);

  int m_start = 0;
  ImageButton* m_minus = nullptr;
  Slider* m_slider = nullptr;
  ImageButton* m_plus = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor
