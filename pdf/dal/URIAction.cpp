#include "pdf/dal/URIAction.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Action.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

URIAction::URIAction(const std::string& uri, bool isMap) : Action(URI), m_uri(uri), m_isMap(isMap) {
  // Any other bytes are kept as they are: the string is written escaped.
  if (m_uri.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
}

URIAction::URIAction(ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action, Core::Ptr core)
    : Action(URI, action, core) {
  if (action->S != ADP::Dictionary_Action::S::URI)
    MUZ_THROW(ERR_INCONSISTENCY);
  m_uri = action->uri.URI;
  m_isMap = action->uri.IsMap;
}

ADP::Memory::SwapablePtr<ADP::Dictionary_Action> URIAction::MakeADPObject() const {
  ADP::Memory::SwapablePtr<ADP::Dictionary_Action> dictionary = Action::MakeADPObject();
  dictionary->S = ADP::Dictionary_Action::S::URI;
  dictionary->uri.URI = m_uri;
  dictionary->uri.IsMap = m_isMap;
  return dictionary;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
