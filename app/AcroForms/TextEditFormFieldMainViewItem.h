#pragma once
// A text field on a page of the main view: a live editor in a proxy over the
// field's own appearance, made when the field is first clicked or activated
// (a page may hold hundreds of fields, most never edited). The editor shows
// only while it has the focus, so
// the rest of the time the user sees the field as the document draws it (as
// other readers show the saved file). A Password field gets a masked one-line editor whatever its Multiline
// flag says; editors stop at the field's maximum length; a read-only field
// takes no input. Leaving the editor with a changed text asks for the change;
// the item never writes the field itself.
#include "app/AcroForms/FormsGraphicsProxyWidget.h"
#include "app/AcroForms/MainViewAcroFormFieldItem.h"
#include "app/AcroForms/TextAcroForm.h"
#include "app/AcroForms/TextEditFormField.h"

#include <QGraphicsProxyWidget>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QTextEdit>

class QGraphicsItem;

namespace Brevanteclor {
namespace Vyk {

class AcroFormFieldBackgroundItem;

class TextEditFormFieldMainViewItem : public MainViewAcroFormFieldItem {
  Q_OBJECT
public:
  TextEditFormFieldMainViewItem(QVector<QImage>& images, TextAcroFormPtr field, BasicPageItem* pageItem,
                                QObject* parent = nullptr);
  ~TextEditFormFieldMainViewItem() override;

  // Shows the field's text in the editor.
  void UpdateState() override;
  void SetImages(QVector<QImage>& images) override;
  void RerenderImages() override;
  void UpdateTextColor() override;
  void UpdateBackgroundColor() override;
  void UpdateFont() override;
  void UpdateGeometry() override;
  void SetActive(bool active) override;
  void SetWidgetEnabled(bool enabled) override;
  // The field's flags read again: read-only, Password (echo mode),
  // DoNotScroll (scroll bars), and Multiline, which swaps a made editor for
  // the other kind.
  void UpdateProperties() override;
  // Ends editing: asks for the typed text when it differs from the field's.
  void Commit();
  // A file-select field's value from the file dialog (one existing file,
  // opened in the folder chosen last): asks for the chosen path as text when
  // it differs from the field's. Only the path is the value, never the
  // file's content. Nothing in the window calls it: the file-select
  // indicator only marks the field.
  void ChooseFile();

  TextAcroFormPtr GetField() const { return m_field; }
  // The editor, made now if it is not yet (null: the other kind is used).
  QLineEdit* GetLineEdit() const;
  QTextEdit* GetTextEdit() const;
  QWidget* GetEditor() const;
  // Whether the editor has been made.
  bool HasEditor() const { return m_lineEdit || m_textEdit; }
  QString GetEditorText() const;
  QString GetShownValue() const override;
  AcroFormFieldBackgroundItem* GetBackgroundItem() const;
  AcroFormFieldMainViewTextBoxBackgroundItem* GetTextBoxBackgroundItem() const { return m_background; }
  // A single-line file-select field shows the file-select mark.
  bool ShowsFileSelectIndicator() const;
  // Whether the editor is drawn (it has the focus) over the appearance.
  bool IsEditorShown() const;

public slots:
  // The editor took the keyboard (a click, Tab): it shows the field's value
  // over the looks, the pages stop scrolling by keys (a multi-line editor
  // takes the wheel), and the field becomes the current one.
  void ActivateWidget();
  // The editor lost the keyboard: the pages scroll again, the looks show,
  // and a changed text is asked for (TextChanged).
  void DeactivateWidget();
  // The editor (once made) in the field's font and colours: the font's
  // family, weight and slant at its size less half a point; the field's
  // text colour on its background colour (none: a transparent editor).
  void UpdateWidgetFont();
  void UpdateWidgetTextColor();
  void UpdateWidgetBackgroundColor();

signals:
  // Goes through the page item, which adds its number, to the controller.
  void TextChanged(Brevanteclor::Vyk::TextAcroFormPtr field, QString text);

private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A multi-line field that does not scroll takes no text beyond its box.
  void KeepWithinBox();
  void ShowEditor(bool shown);
  void EnsureEditor() const;
  void MakeEditor();
  // The other editor kind in place of the one made (the Multiline flag changed).
  void SwapEditor();
  void SizeEditor();
  void OnEditPressed(QPointF pos);
  // The editor's style sheet: colours as rgb, or as rgba (the one kept).
  QString EditorStyleSheet(bool withAlpha) const;

  TextAcroFormPtr m_field;
  // The field's text as last read (made or refreshed).
  QString m_text;
  // A multi-line field that does not scroll keeps the last text that fit.
  bool m_doNotScroll = false;
  QString m_fitting;
  bool m_fittingKnown = false;
  bool m_readOnly = false;
  bool m_password = false;
  bool m_enabled = true;
  QGraphicsItem* m_layer;
  TextEditFormField::LineEdit* m_lineEdit = nullptr;
  TextEditFormField::TextEdit* m_textEdit = nullptr;
  bool m_editorShown = false;
  AcroFormFieldMainViewTextBoxBackgroundItem* m_background;
  QPointer<FormsGraphicsProxyWidget> m_proxy;
};

} // namespace Vyk
} // namespace Brevanteclor
