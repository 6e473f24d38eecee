#pragma once
// A field shown by its own appearance images and worked by clicks and Space:
// check boxes, radio buttons and push buttons on a page of the main view.
// A read-only field shows its looks and takes no input.
#include "app/AcroForms/AcroFormFieldBackgroundItem.h"
#include "app/AcroForms/AcroFormFieldItem.h"

#include <QPointer>

class QGraphicsItem;

namespace Brevanteclor {
namespace Vyk {

class ButtonFormFieldMainViewItem : public AcroFormFieldItem {
  Q_OBJECT
public:
  // layer: the page's graphics item for field widgets, in page space.
  ButtonFormFieldMainViewItem(AcroFormPtr field, QGraphicsItem* layer, QObject* parent = nullptr);
  ~ButtonFormFieldMainViewItem() override;

  void UpdateGeometry() override;
  void UpdateState() override;
  void SetActive(bool active) override;
  void SetWidgetEnabled(bool enabled) override;

  AcroFormFieldBackgroundItem* GetBackgroundItem() const { return m_background; }
  QString GetShownValue() const override { return m_shownValue; }

protected:
  // A click or Space on a field that takes input.
  virtual void OnClicked() = 0;
  // The value the looks show, read again on every UpdateState (kinds with a
  // state read their field; the rest show nothing).
  virtual QString ReadShownValue() const { return QString(); }

private:
  QPointer<AcroFormFieldBackgroundItem> m_background;
  QString m_shownValue;
};

} // namespace Vyk
} // namespace Brevanteclor
