#pragma once
// A field shown by its own appearance images and worked by clicks and keys:
// check boxes, radio buttons and push buttons on a page of the main view.
// A read-only field shows its looks and takes no input.
#include "app/AcroForms/AcroFormFieldBackgroundItem.h"
#include "app/AcroForms/MainViewAcroFormFieldItem.h"

#include <QPointer>

class QGraphicsItem;

namespace Brevanteclor {
namespace Vyk {

class ButtonFormFieldMainViewItem : public MainViewAcroFormFieldItem {
  Q_OBJECT
public:
  // widgetItem: the kind's graphics over the page's field layer (in page
  // space), owned by the item from now on.
  ButtonFormFieldMainViewItem(QVector<QImage>& images, AcroFormPtr field, BasicPageItem* pageItem,
                              AcroFormFieldBackgroundItem* widgetItem, QObject* parent = nullptr);
  ~ButtonFormFieldMainViewItem() override;

  void UpdateGeometry() override;
  void UpdateState() override;
  void SetImages(QVector<QImage>& images) override;
  void RerenderImages() override;
  void SetActive(bool active) override;
  void SetWidgetEnabled(bool enabled) override;
  // Buttons show their looks only: no widget to build.
  void UpdateProperties() override {}

  AcroFormFieldBackgroundItem* GetBackgroundItem() const { return m_background; }
  QString GetShownValue() const override { return m_shownValue; }

public slots:
  // A click on the widget: the field becomes the current one (the kinds that
  // keep the keyboard also take it from the page's scrolling); the kind's
  // request follows (OnClicked).
  virtual void ActivateWidget();
  // The widget lost the keyboard: the pages scroll again, the look is the
  // normal one.
  virtual void DeactivateWidget();

protected:
  // Whether the field's Required flag is set (its widget item shows the red
  // frame).
  static bool IsRequired(const AcroFormPtr& field) { return field && field->IsFlagSet(AcroFormField::Required); }
  // The kind's request, after a click on a field that takes input (the
  // kinds connect their widget item's signal to it).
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
