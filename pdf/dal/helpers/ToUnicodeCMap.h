#pragma once
// Character codes to Unicode text and back: a font's ToUnicode stream, or a
// predefined CMap of the data folder's "CMaps" by name.
#include "pdf/adp/memory/SwapablePtr.h"
#include "pdf/dal/helpers/BasicCMap.h"
#include "pdf/io/Stream.h"

#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Stream_Font_ToUnicode;
}
namespace DAL {
namespace Helpers {

class ToUnicodeCMap : public BasicCMap {
public:
  typedef std::shared_ptr<ToUnicodeCMap> Ptr;
  typedef std::shared_ptr<const ToUnicodeCMap> ConstPtr;

  // Bytes of the code at the start of code ("MUZ::ERR_OBJECT_NOT_FOUND" when
  // nothing in the chain knows it).
  size_t GetCharCodeSize(const std::string& code) const;
  // length: in, 0 or the known code length; out, the bytes consumed.
  // "MUZ::ERR_CANNOT_MAP_CHARACTER" for an unmapped code (length then holds
  // the codespace length when a codespace holds the code).
  void CharCode2Unicode(const std::string& code, size_t& length, std::u16string& unicode) const;
  // length: out, the UTF-16 units consumed.
  void Unicode2CharCode(const std::u16string& unicode, size_t& length, std::string& code) const;
  void SetUseCMap(const Ptr& parent) { m_parent = parent; }

  // Parses a CMap program; a program the strict reading refuses is read again
  // from its first mapping section (LoadDamaged).
  void Load(IO::Stream::Ptr stream);
  void LoadDamaged(IO::Stream::Ptr stream);
  void Load(ADP::Memory::SwapablePtr<ADP::Stream_Font_ToUnicode> stream);
  // "Adobe-Identity-UCS2" is built in; any other name is a shipped CMap file.
  void LoadStandard(const std::string& name);

  std::vector<BFChar> chars;
  std::vector<BFRange> ranges;

private:
  // The load of a CMap that usecmap names depth levels below the one asked
  // for; a chain deeper than MaxUseDepth (a cycle) is refused.
  void LoadAt(IO::Stream::Ptr stream, int depth);
  void LoadStandardAt(const std::string& name, int depth);
  // CharCode2Unicode without raising: false where it raises
  // "MUZ::ERR_CANNOT_MAP_CHARACTER" or the code is empty (length as there),
  // so that a parent's answer is taken or passed over without an exception.
  bool FindUnicode(const std::string& code, size_t& length, std::u16string& unicode) const;
  // The first entry of chars, in their order, that maps the start of code
  // (with a length other than 0, only entries of that length); chars.size()
  // when none does.
  size_t FirstChar(const std::string& code, size_t length) const;

  Ptr m_parent;
};

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
