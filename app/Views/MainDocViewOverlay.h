#pragma once
// The layer over a document view that shows one dialog at a time, centred.
#include <QPointer>
#include <QWidget>

namespace Brevanteclor {
namespace Vyk {

class MainDocViewOverlay : public QWidget {
  Q_OBJECT
public:
  explicit MainDocViewOverlay(QWidget* parent);
  // Replaces the dialog shown (null removes it); the dialog finishing removes it.
  void ShowDialog(QWidget* dialog);
  QWidget* GetDialog() const { return m_dialog; }

public slots:
  void RemoveDialog();

private:
  QPointer<QWidget> m_dialog;
};

} // namespace Vyk
} // namespace Brevanteclor
