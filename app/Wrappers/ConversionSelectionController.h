#pragma once
// Stand-in for the selection commands of a view: records the calls in order.
#include <QObject>
#include <QStringList>

namespace Brevanteclor {
namespace Vyk {

class ConversionSelectionController : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  QStringList GetCalls() const { return m_calls; }

public slots:
  void SelectPageRange() { m_calls << "SelectPageRange"; }
  void SelectAll() { m_calls << "SelectAll"; }
  void SelectCurrentPage() { m_calls << "SelectCurrentPage"; }
  void DeselectAll() { m_calls << "DeselectAll"; }
  void DeselectLast() { m_calls << "DeselectLast"; }

private:
  QStringList m_calls;
};

} // namespace Vyk
} // namespace Brevanteclor
