#pragma once
// A document as the conversion commands see it. Stand-in interface until the
// document wrappers come: the selection tests the actions need.
#include <QObject>

namespace Brevanteclor {
namespace Vyk {

class ConversionDocument : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  // Some page is selected as a whole or holds a selected area.
  virtual bool HasConversionSelection() const = 0;
  virtual bool CanDeselectLast() const = 0;

signals:
  void CanDeselectLastChanged(bool canDeselect);
};

} // namespace Vyk
} // namespace Brevanteclor
