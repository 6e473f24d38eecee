#pragma once
// The selection commands of a view: whole pages are selected for copying in
// the engine's document (the current page, every page), and deselected.
// Every call is recorded in order; without a view only the record is kept.
#include <QObject>
#include <QStringList>

namespace Brevanteclor {
namespace Vyk {

class MainDocView;

class ConversionSelectionController : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ConversionSelectionController(MainDocView* view, QObject* parent) : QObject(parent), m_view(view) {}
  QStringList GetCalls() const { return m_calls; }

public slots:
  void SelectPageRange() { m_calls << "SelectPageRange"; }
  void SelectAll();
  void SelectCurrentPage();
  void DeselectAll();
  void DeselectLast();

private:
  // Selects (or, with select false, clears) pages first..last of the engine's
  // document, under its lock.
  void Apply(quint32 first, quint32 last, bool select);

  QStringList m_calls;
  MainDocView* m_view = nullptr;
  // The pages selected, in the order they were selected (for Deselect Last).
  QList<quint32> m_order;
};

} // namespace Vyk
} // namespace Brevanteclor
