#pragma once
// Asks for a page number and checks it against the page count.
#include "app/Dialogs/Dialog.h"
#include "app/Widgets/LineEdit.h"
#include "app/Widgets/StandardButton.h"

namespace Brevanteclor {
namespace Vyk {

class GoToPageDialog : public Dialog {
  Q_OBJECT
public:
  GoToPageDialog(quint32 pageCount, quint32 currentPage, QWidget* parent);
  // The typed number; 0 when it is none.
  quint32 GetPageNumber() const;

public slots:
  void OnAccepted();

private:
  quint32 m_pageCount;
  Vyk::StandardButton* m_ok;
  Vyk::StandardButton* m_cancel;
  Vyk::LineEdit* m_page;
};

} // namespace Vyk
} // namespace Brevanteclor
