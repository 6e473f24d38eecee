#pragma once
// Offers only http, https and mailto addresses to the desktop, after asking.
#include "app/Wrappers/Actions/PDFAction.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class URIAction;
}
} // namespace MUZ
namespace Vyk {

class PDFURIAction : public PDFAction {
  Q_OBJECT
public:
  PDFURIAction(std::shared_ptr<MUZ::DAL::URIAction> action, PdfDocument* document, QObject* parent);
  QString GetURI() const { return m_uri; }
  bool IsMap() const { return m_isMap; }

protected:
  bool Carry(const Context& context) override;

private:
  QString m_uri;
  bool m_isMap = false;
  std::shared_ptr<MUZ::DAL::URIAction> m_uriAction;
};

} // namespace Vyk
} // namespace Brevanteclor
