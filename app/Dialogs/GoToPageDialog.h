#pragma once
// Asks for a page number and checks it against the page count.
#include "app/Dialogs/Dialog.h"
#include "app/Widgets/StandardButton.h"

class QLineEdit;

namespace Brevanteclor {
namespace Vyk {

class GoToPageDialog : public Dialog {
  Q_OBJECT
public:
  GoToPageDialog(quint32 pageCount, quint32 currentPage, QWidget* parent);
  // The typed number; 0 when it is none.
  quint32 GetPageNumber() const;
  QLineEdit* GetPageEdit() const { return m_page; }
  QPushButton* GetOkButton() const { return m_ok; }

public slots:
  void OnAccepted();

private:
  quint32 m_pageCount;
  Vyk::StandardButton* m_ok;
  Vyk::StandardButton* m_cancel;
  QLineEdit* m_page;
};

} // namespace Vyk
} // namespace Brevanteclor
