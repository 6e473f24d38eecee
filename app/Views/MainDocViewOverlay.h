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
  // Over a view the layer covers its parent; as a page of its own its place
  // comes from the layout.
  void SetFillsParent(bool fills) { m_fillsParent = fills; }

public slots:
  void RemoveDialog();

protected:
  // The dialog stays centred when the layer changes size.
  void resizeEvent(QResizeEvent* event) override;

private:
  QPointer<QWidget> m_dialog;
  bool m_fillsParent = true;
};

} // namespace Vyk
} // namespace Brevanteclor
