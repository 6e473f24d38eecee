#pragma once
// CIDs to Unicode text and back: the predefined "<Registry>-<Ordering>-UCS2"
// CMap of a character collection. CIDs are looked up as two-byte codes.
#include "pdf/dal/helpers/BasicCMap.h"
#include "pdf/io/Stream.h"

#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

class CIDToUnicodeCMap : public BasicCMap {
public:
  typedef std::shared_ptr<CIDToUnicodeCMap> Ptr;
  typedef std::shared_ptr<const CIDToUnicodeCMap> ConstPtr;

  size_t GetCharCodeSize(const std::string& code) const;
  // "MUZ::ERR_CANNOT_MAP_CHARACTER" for a CID without text.
  void CID2Unicode(CID cid, std::u16string& unicode) const;
  void Unicode2CID(const std::u16string& unicode, size_t& length, CID& cid) const;
  void SetUseCMap(const Ptr& parent) { m_parent = parent; }

  void Load(IO::Stream::Ptr stream);
  void LoadStandard(const std::string& name);
  void LoadStandard(const std::string& registry, const std::string& ordering);

  std::vector<BFChar> chars;
  std::vector<BFRange> ranges;

private:
  // The load of a CMap that usecmap names depth levels below the one asked
  // for; a chain deeper than MaxUseDepth (a cycle) is refused.
  void LoadAt(IO::Stream::Ptr stream, int depth);
  void LoadStandardAt(const std::string& name, int depth);

  Ptr m_parent;
};

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
