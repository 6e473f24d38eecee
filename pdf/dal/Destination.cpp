#include "pdf/dal/Destination.h"

#include "pdf/Raise.h"
#include "pdf/adp/Destination.h"
#include "pdf/dal/NamedDestinations.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Destination::Destination(bool remote, ADP::Memory::SwapablePtr<ADP::Destination> destination, Core::Ptr core)
    : m_core(std::move(core)), m_destination(std::move(destination)), m_remote(remote) {
  if (m_destination.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
}

Destination::Destination(const std::string& name, bool nameIsString, Core::Ptr core)
    : m_core(std::move(core)), m_name(name), m_named(true), m_nameIsString(nameIsString) {
  if (name.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
}

ADP::Memory::SwapablePtr<ADP::Destination> Destination::Resolve() const {
  if (!m_named)
    return m_destination;
  return m_nameIsString ? NameTreeGetDestADP(m_core, m_name) : NameTreeGetDestADPName(m_core, m_name);
}

ADP::Memory::SwapablePtr<ADP::Destination> Destination::MakeADPObjectD() const {
  if (m_named)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  const ADP::Destination& source = *m_destination;
  ADP::Memory::SwapablePtr<ADP::Destination> result;
  result.New();
  result->page = source.page;
  result->pageNumber = source.pageNumber;
  result->type = source.type;
  result->left = source.left;
  result->right = source.right;
  result->top = source.top;
  result->bottom = source.bottom;
  result->zoom = source.zoom;
  result->nullPage = source.nullPage;
  return result;
}

uint32_t Destination::GetPageNo() const {
  const ADP::Memory::SwapablePtr<ADP::Destination> destination = Resolve();
  if (destination.IsEmpty())
    return 0;
  if (m_remote || destination->page.IsEmpty())
    return destination->page.IsEmpty() ? destination->pageNumber + 1 : 0;
  if (!m_core)
    return 0;
  const Core::PagesADP& pages = m_core->GetPages();
  for (size_t i = 0; i < pages.size(); ++i)
    if (pages[i] == destination->page)
      return static_cast<uint32_t>(i + 1);
  return 0;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
