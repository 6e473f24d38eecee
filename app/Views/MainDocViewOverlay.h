#pragma once
// The layer over a document view that shows one dialog at a time, centred,
// and keeps the clicks beside it from the document below.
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

  bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
  void RemoveDialog();

protected:
  // The dialog stays centred when the layer changes size.
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  void Centre();

  // Guarded: a dialog may delete itself on closing.
  QPointer<QWidget> m_dialog;
};

} // namespace Vyk
} // namespace Brevanteclor
