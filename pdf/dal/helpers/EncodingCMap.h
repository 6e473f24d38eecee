#pragma once
// The encoding CMap of a composite font: splits its strings into codes of one
// or more bytes, maps them to CIDs and back, and gives the writing mode.
#include "pdf/adp/memory/SwapablePtr.h"
#include "pdf/dal/helpers/BasicCMap.h"
#include "pdf/io/Stream.h"

#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Stream_CMap;
}
namespace DAL {
namespace Helpers {

class EncodingCMap : public BasicCMap {
public:
  typedef std::shared_ptr<EncodingCMap> Ptr;
  typedef std::shared_ptr<const EncodingCMap> ConstPtr;

  size_t GetCharCodeSize(const std::string& code) const;
  // length: out, the bytes consumed. "MUZ::ERR_CANNOT_MAP_CHARACTER" for an
  // unmapped code (length then holds the codespace length when a codespace
  // holds the code).
  void CharCode2CID(const std::string& code, size_t& length, CID& cid) const;
  void CID2CharCode(CID cid, std::string& code) const;
  bool IsHorizontal() const { return horizontal; }
  void SetUseCMap(const Ptr& parent) { m_parent = parent; }
  const Ptr& GetUseCMap() const { return m_parent; }

  void Load(IO::Stream::Ptr stream);
  void Load(ADP::Memory::SwapablePtr<ADP::Stream_CMap> stream);
  // "Identity-H" and "Identity-V" are built in; any other name is a shipped CMap file.
  void LoadStandard(const std::string& name);

  bool horizontal = true;
  std::vector<CIDChar> cidChars;
  std::vector<CIDRange> cidRanges;
  std::vector<CIDRange> notdefRanges;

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
