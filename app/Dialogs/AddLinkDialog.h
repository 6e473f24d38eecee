#pragma once
// Where a new link goes: a web or mail address, or a page of the document
// with a fitting and a zoom. Only http, https and mailto addresses are taken,
// and they are handed on percent-encoded to ASCII.
#include "app/Dialogs/Dialog.h"

#include "app/Widgets/ComboBox.h"
#include "app/Widgets/Label.h"
#include "app/Widgets/LineEdit.h"
#include "app/Widgets/RadioButton.h"
#include "app/Widgets/SpinBox.h"

#include <QPoint>

namespace Brevanteclor {
namespace Vyk {

class AddLinkDialog : public Dialog {
  Q_OBJECT
public:
  AddLinkDialog(int pageCount, QWidget* parent);

  bool IsGoToUrl() const;
  bool IsGoToPage() const;
  // The address in its encoded form; a null string (and a log line) when the
  // page radio is chosen.
  QString GetDestUrl() const;
  int GetDestPage() const;
  int GetDestFitting() const;
  // Per cent / 100; 0 keeps the viewer's zoom.
  double GetDestZoom() const;

  // The encoded ASCII form of an http, https or mailto address; a null string
  // for anything else (another scheme, no host, not an address at all).
  static QString EncodeAllowedUrl(const QString& text);

  QLineEdit* GetUrlEdit() const { return m_url; }
  QSpinBox* GetPageBox() const { return m_page; }
  QSpinBox* GetZoomBox() const { return m_zoom; }
  QComboBox* GetFittingBox() const { return m_fitting; }
  QPushButton* GetOkButton() const { return m_ok; }

protected:
  void keyPressEvent(QKeyEvent* event) override;

private slots:
  void OnGoToUrlButtonToggled(bool checked);
  void OnGoToUrlTextEdited(QString text);
  void OnGoToPageButtonToggled(bool checked);
  void OnGoToPageValueChanged(int value);
  void OnGoToPageFittingChanged(int index);
  void OnGoToPageZoomChanged(int value);
  void OnFinished(int result);

private:
  void UpdateOkForUrl();

  int m_pageCount;
  RadioButton* m_urlRadio;
  LineEdit* m_url;
  RadioButton* m_pageRadio;
  SpinBox* m_page;
  Label* m_fittingLabel;
  ComboBox* m_fitting;
  Label* m_zoomLabel;
  SpinBox* m_zoom;
  double m_previousZoom = 0;
  StandardButton* m_ok;
  StandardButton* m_cancel;

  static bool s_havePosition;
  static QPoint s_position;
};

} // namespace Vyk
} // namespace Brevanteclor
