#pragma once
// A destination in the document layer: an explicit one (a page and a view,
// the typed array) or a named one (a PDF name or string looked up in the
// document's named destinations when it is used). A remote destination
// addresses a page of another document by number.
#include "pdf/dal/Core.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Destination;
} // namespace ADP

namespace DAL {

class Destination {
public:
  typedef std::shared_ptr<Destination> Ptr;
  typedef std::shared_ptr<const Destination> ConstPtr;

  // An explicit destination. "MUZ::ERR_WRONG_PARAM" for an empty pointer.
  Destination(bool remote, ADP::Memory::SwapablePtr<ADP::Destination> destination, Core::Ptr core);
  // A named destination; nameIsString tells a PDF string (name tree) from a
  // PDF name (the catalog's /Dests). "MUZ::ERR_WRONG_PARAM" for an empty name.
  Destination(const std::string& name, bool nameIsString, Core::Ptr core);

  // 0 for an explicit destination, 1 for a named one.
  int32_t IsNamed() const { return m_named ? 1 : 0; }
  bool IsRemote() const { return m_remote; }
  const std::string& GetName() const { return m_name; }
  bool IsNameString() const { return m_nameIsString; }
  // The explicit destination held (empty for a named one).
  const ADP::Memory::SwapablePtr<ADP::Destination>& GetADPObject() const { return m_destination; }
  // The explicit destination: the one held, or the named one resolved
  // (errors of the lookup pass through).
  ADP::Memory::SwapablePtr<ADP::Destination> Resolve() const;
  // A new direct array equal to the explicit destination (sharing its page).
  // "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" for a named destination.
  ADP::Memory::SwapablePtr<ADP::Destination> MakeADPObjectD() const;
  // The 1-based number of the target page in the page list; 0 when the page
  // is not in it. A remote destination gives its stored number + 1.
  uint32_t GetPageNo() const;

private:
  Core::Ptr m_core;
  ADP::Memory::SwapablePtr<ADP::Destination> m_destination;
  std::string m_name;
  bool m_named = false;
  bool m_nameIsString = false;
  bool m_remote = false;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
