#pragma once
// What every form field item on a page has in common: the field it shows,
// whether it is the current item of the keyboard traversal, and the requests
// it makes of its controller. An item never changes its field itself; it
// asks, and shows the field's value again after every change, undo, redo or
// refused request (UpdateState). Items live in a layer of the page in page
// space (points), so the view's zoom scales them with the page.
#include "app/AcroForms/AcroFormField.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QVector>

class QFont;
class QGraphicsItem;
class QWidget;

namespace Brevanteclor {
namespace Vyk {

class AcroFormFieldBackgroundItem;
class BasicPageItem;
class MainDocViewPageItem;

class AcroFormFieldItem : public QObject {
  Q_OBJECT
public:
  // The graphics the items show their fields with. The common look is a
  // QObject of its own (it signals clicks and keys), so it cannot be nested;
  // the kinds' variants signal nothing and belong to the items.
  using AcroFormFieldBackgroundItem = Vyk::AcroFormFieldBackgroundItem;
  class AcroFormFieldThumbnailBackgroundItem;
  class AcroFormFieldMainViewTextBoxBackgroundItem;
  class AcroFormFieldMainViewComboBoxBackgroundItem;

  enum ViewKind : int { MainView = 0, Thumbnails = 1 };

  // viewKind: MainView or Thumbnails. images: the field's looks when the
  // rendering thread drew them already; the kinds take them, the base does
  // not. pageItem: the page the field lies on; its graphics go on the page's
  // field layer (the page item itself when it has none).
  AcroFormFieldItem(int viewKind, QVector<QImage>& images, AcroFormPtr field, BasicPageItem* pageItem, QObject* parent);
  ~AcroFormFieldItem() override;

  int GetViewKind() const { return m_viewKind; }
  BasicPageItem* GetPageItem() const { return m_pageItem; }
  // The pixel size the field's looks are drawn at for this item: the field's
  // rectangle at the page's zoom and device pixel ratio (halves away from
  // zero); empty while the page has no scale for its fields.
  virtual QSize GetImageSize() const;

  AcroFormPtr GetAcroForm() const { return m_acroForm; }
  int GetPageNo() const { return m_acroForm ? m_acroForm->GetPageNo() : 0; }
  bool GetActiveFlag() const { return m_activeFlag; }
  void SetActiveFlag(bool active) { m_activeFlag = active; }

  // Places the item over the field's rectangle again.
  virtual void UpdateGeometry() = 0;
  // The field's looks are drawn again for the size they are shown at (at
  // the next paint); the widget is left as it is.
  virtual void RerenderImages() {}
  // Looks drawn elsewhere (the rendering thread, with the page): normal,
  // rollover, down, at the pixel size the item is shown at.
  virtual void SetImages(QVector<QImage>& images) = 0;
  // Shows the field's current value (and redraws its looks).
  virtual void UpdateState() = 0;
  // Becomes the current item (focus, frame) or stops being it.
  virtual void SetActive(bool active) = 0;
  // Read-only fields get false: they take no input. Kinds without a live
  // widget do nothing.
  virtual void SetWidgetEnabled(bool enabled) = 0;
  // The field's text colour, background colour or font changed: the looks
  // are drawn again (the kinds with an editor restyle it too).
  virtual void UpdateTextColor() { RerenderImages(); }
  virtual void UpdateBackgroundColor() { RerenderImages(); }
  virtual void UpdateFont() { RerenderImages(); }

  // What the item shows of its field's value, read from the item itself (no
  // library call): a text field's editor text (a password as one "*" per
  // character), a choice's text, a list's selected rows one a line, "On" or
  // "Off" for check boxes and radio buttons, "signed" or "unsigned".
  virtual QString GetShownValue() const { return QString(); }

signals:
  // The user went into this item (click or focus): traversal goes on after it.
  void FormFieldActivated(Brevanteclor::Vyk::AcroFormFieldItem* item);
  void RequestForFocus();
  void SetScrollingEnabledRequest(bool enabled);
  // While an editor that scrolls its own content (a multi-line text, a
  // list) has the keyboard, the wheel over the page reaches it.
  void SetWheelEnabledRequest(bool enabled);
  // Tab pressed inside the item's editor: go on to the next field.
  void NextFieldRequested();

protected:
  // The font a field's editor or list shows its text in: the field font's
  // family, weight and slant at its size less half a point, times the content
  // scale. Throws what the field's reads throw.
  static QFont WidgetFont(AcroFormField& field);
  // The main view's page item a field layer lies on; null for a layer of
  // another view or of a bare scene.
  static MainDocViewPageItem* MainViewPageItemOf(QGraphicsItem* layer);
  // The graphics item the kinds' graphics take as parent.
  static QGraphicsItem* FormFieldsLayerOf(BasicPageItem* pageItem);

  AcroFormPtr m_acroForm;

private:
  bool m_activeFlag = false;
  int m_viewKind;
  BasicPageItem* m_pageItem;
};

} // namespace Vyk
} // namespace Brevanteclor
