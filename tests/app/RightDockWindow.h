#pragma once
// The right dock in a shown window at the interface's unit scale, as in the
// program (a floating dock has a frame).
#include "app/Common/UIHelpers.h"
#include "app/SidePanels/RightSidePanels.h"

#include <QMainWindow>

namespace AppTest {

struct RightDockWindow {
  struct Scale {
    double was = Brevanteclor::Vyk::GetUIScaleFactor();
    Scale() { Brevanteclor::Vyk::SetUIScaleFactor(1); }
    ~Scale() { Brevanteclor::Vyk::SetUIScaleFactor(was); }
  } scale;
  QMainWindow window;
  Brevanteclor::Vyk::RightSidePanels* dock = new Brevanteclor::Vyk::RightSidePanels(&window);
  RightDockWindow() {
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    window.setCentralWidget(new QWidget(&window));
    window.resize(1000, 600);
    window.show();
  }
  Brevanteclor::Vyk::ConversionPanels* Panels() const { return dock->GetConversionPanels(); }
};

} // namespace AppTest
