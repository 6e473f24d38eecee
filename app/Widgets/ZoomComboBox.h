#pragma once
// The footer's editable zoom choice: the bound view's factors as percentages
// and the three fittings. It follows the view's zoom (without sending it
// back), sends a chosen or typed factor to the view and turns the fittings
// into the application's actions; the wheel zooms the view step by step.
#include "app/Views/Zoom.h"
#include "app/Widgets/ComboBox.h"
#include "app/Widgets/FooterToolBar.h"

namespace Brevanteclor {
namespace Vyk {

class MainDocView;

class FooterToolBar::ZoomComboBox : public ComboBox, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  ZoomComboBox(QWidget* parent);
  // Null empties the box.
  void SetMainDocView(MainDocView* view);
  void SetUITheme(UITheme theme) override;

signals:
  void ZoomToScale(qreal factor);

public slots:
  void OnMainDocViewZoomChanged(Brevanteclor::Vyk::Zoom zoom);
  void OnCurrentIndexChanged();
  void OnReturnPressed();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  void TriggerAction(int id);
  int FindFactor(double factor) const;

  MainDocView* m_view = nullptr;
  QString m_actualSizeText;
  QString m_fitPageText;
  QString m_fitWidthText;
};

} // namespace Vyk
} // namespace Brevanteclor
