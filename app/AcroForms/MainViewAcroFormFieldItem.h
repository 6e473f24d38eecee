#pragma once
// A form field item of the main view, the one a user fills in: besides what
// every field item does it (re)builds its live widget from the field's
// current properties (text length and read-only state, a choice's rows and
// selection mode). The button kinds have no such widget and leave it empty.
#include "app/AcroForms/AcroFormFieldItem.h"

namespace Brevanteclor {
namespace Vyk {

class MainViewAcroFormFieldItem : public AcroFormFieldItem {
  Q_OBJECT
public:
  MainViewAcroFormFieldItem(QVector<QImage>& images, AcroFormPtr field, BasicPageItem* pageItem, QObject* parent)
      : AcroFormFieldItem(MainView, images, std::move(field), pageItem, parent) {}

  virtual void UpdateProperties() = 0;
};

} // namespace Vyk
} // namespace Brevanteclor
