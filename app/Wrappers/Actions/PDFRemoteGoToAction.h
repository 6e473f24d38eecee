#pragma once
// Opens another PDF file, only a local one, in a tab of our own after asking.
#include "app/Wrappers/Actions/PDFAction.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class RemoteGoToAction;
}
} // namespace MUZ
namespace Vyk {

class PDFRemoteGoToAction : public PDFAction {
  Q_OBJECT
public:
  PDFRemoteGoToAction(std::shared_ptr<MUZ::DAL::RemoteGoToAction> action, PdfDocument* document, QObject* parent);
  QString GetFileName() const { return m_fileName; }
  // From 1; 0 when the destination names no page.
  quint32 GetDestinationPageNo() const { return m_pageNo; }
  bool IsNewWindow() const { return m_newWindow; }

protected:
  bool Carry(const Context& context) override;

private:
  quint32 m_pageNo = 0;
  QString m_fileName;
  bool m_newWindow = false;
  std::shared_ptr<MUZ::DAL::RemoteGoToAction> m_remoteGoTo;
};

} // namespace Vyk
} // namespace Brevanteclor
