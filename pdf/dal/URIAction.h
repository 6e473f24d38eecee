#pragma once
// A URI action: the address a link opens. The application asks the user
// before it opens one, and opens only http, https and mailto addresses.
#include "pdf/dal/Action.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class URIAction : public Action {
public:
  typedef std::shared_ptr<URIAction> Ptr;

  // "MUZ::ERR_WRONG_PARAM" for an empty address.
  URIAction(const std::string& uri, bool isMap);
  // "MUZ::ERR_INCONSISTENCY" for another kind.
  URIAction(ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action, Core::Ptr core);

  // The address bytes as stored (7-bit by the format).
  std::string GetURI() const { return m_uri; }
  bool IsMap() const { return m_isMap; }
  ADP::Memory::SwapablePtr<ADP::Dictionary_Action> MakeADPObject() const override;

private:
  std::string m_uri;
  bool m_isMap = false;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
