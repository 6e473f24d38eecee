#pragma once
// The zoom of a view by its steps, a fitting, or a typed percentage. A typed
// percentage is bounded to the views' range of 5% to 400%.
#include "app/Dialogs/Dialog.h"
#include "app/Views/Zoom.h"

#include "app/Widgets/ComboBox.h"
#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class StandardButton;

class ZoomToDialog : public Dialog {
  Q_OBJECT
public:
  // Its two slots (OnCurrentIndexChanged, OnLineEditEditingFinished) are plain
  // members connected by address: moc refuses meta-object features for a
  // nested class ("not supported for nested classes").
  class ZoomComboBox : public ComboBox {
  public:
    ZoomComboBox(const QVector<double>& factors, const Zoom& zoom, QWidget* parent);
    Zoom GetZoom() const { return m_zoom; }

    void OnCurrentIndexChanged();
    void OnLineEditEditingFinished();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int FindFactor(double factor) const;
    void ShowZoom();
    // Makes an entry current and takes its zoom, also when it is current already.
    void SelectEntry(int index);

    Zoom m_zoom;
    QString m_actualSize;
    QString m_fitPage;
    QString m_fitWidth;
  };

  ZoomToDialog(const QVector<double>& factors, const Zoom& zoom, QWidget* parent);
  Zoom GetZoom() const { return m_box->GetZoom(); }

private:
  ZoomComboBox* m_box;
  Vyk::StandardButton* m_ok;
  Vyk::StandardButton* m_cancel;
};

} // namespace Vyk
} // namespace Brevanteclor
