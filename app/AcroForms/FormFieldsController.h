#pragma once
// What the main view's and the thumbnails' form controllers share: a field
// of any kind becomes the item of its kind through the concrete controller's
// factory, and every new item is listed on its page, enabled and connected
// the same way. A signature field without area gets no item; a kind no
// factory knows is logged and skipped.
#include "app/AcroForms/AcroFormField.h"

#include <QImage>
#include <QObject>
#include <QVector>
#include <memory>

class QGraphicsItem;

namespace Brevanteclor {
namespace Vyk {

class AcroFormFieldItem;
class CheckBoxAcroForm;
class ComboBoxAcroForm;
class ListBoxAcroForm;
class PushButtonAcroForm;
class RadioButtonAcroForm;
class BasicPageItem;
class SignatureAcroForm;
class TextAcroForm;

class FormFieldsController : public QObject {
  Q_OBJECT
public:
  explicit FormFieldsController(QObject* parent);

  // The item of one field on pageItem (its graphics on the page's field
  // layer, in page space); images: the field's three looks when they were drawn already
  // (empty otherwise). Null for a null field, a signature without area and
  // an unknown kind.
  AcroFormFieldItem* InsertParticularAcroFormViewItem(QVector<QImage>& images, const AcroFormPtr& field,
                                                      BasicPageItem* pageItem);

protected:
  virtual AcroFormFieldItem* InsertListBoxAcroFormViewItem(QVector<QImage>& images,
                                                           std::shared_ptr<ListBoxAcroForm> field,
                                                           BasicPageItem* pageItem) = 0;
  virtual AcroFormFieldItem* InsertComboBoxAcroFormViewItem(QVector<QImage>& images,
                                                            std::shared_ptr<ComboBoxAcroForm> field,
                                                            BasicPageItem* pageItem) = 0;
  virtual AcroFormFieldItem* InsertTextAcroFormViewItem(QVector<QImage>& images, std::shared_ptr<TextAcroForm> field,
                                                        BasicPageItem* pageItem) = 0;
  virtual AcroFormFieldItem* InsertRadioButtonAcroFormViewItem(QVector<QImage>& images,
                                                               std::shared_ptr<RadioButtonAcroForm> field,
                                                               BasicPageItem* pageItem) = 0;
  virtual AcroFormFieldItem* InsertCheckBoxAcroFormViewItem(QVector<QImage>& images,
                                                            std::shared_ptr<CheckBoxAcroForm> field,
                                                            BasicPageItem* pageItem) = 0;
  virtual AcroFormFieldItem* InsertPushButtonAcroFormViewItem(QVector<QImage>& images,
                                                              std::shared_ptr<PushButtonAcroForm> field,
                                                              BasicPageItem* pageItem) = 0;
  virtual AcroFormFieldItem* InsertSignatureAcroFormViewItem(QVector<QImage>& images,
                                                             std::shared_ptr<SignatureAcroForm> field,
                                                             BasicPageItem* pageItem) = 0;
  // After a new item over pageItem is listed, enabled and (in the main view)
  // connected to its page: the main view's own links (Tab and a bare
  // scene's requests).
  virtual void WireNewItem(AcroFormFieldItem* item, BasicPageItem* pageItem) {
    Q_UNUSED(item);
    Q_UNUSED(pageItem);
  }
};

} // namespace Vyk
} // namespace Brevanteclor
