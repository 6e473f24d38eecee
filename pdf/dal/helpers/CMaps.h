#pragma once
// The CMaps of one document, each loaded once and shared by every font that
// asks for it: ToUnicode CMaps (by stream or by name), CID-to-Unicode CMaps
// (by character collection) and encoding CMaps (by stream or by name). A map
// is found again only by the key it was made with; a failed load adds
// nothing, so the next request tries again.
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/dal/helpers/CIDToUnicodeCMap.h"
#include "pdf/dal/helpers/EncodingCMap.h"
#include "pdf/dal/helpers/ToUnicodeCMap.h"

#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

class CMaps {
public:
  ToUnicodeCMap::Ptr CreateToUnicodeCMap(const std::string& name);
  ToUnicodeCMap::Ptr CreateToUnicodeCMap(const ADP::Memory::SwapablePtr<ADP::Stream_Font_ToUnicode>& stream);
  CIDToUnicodeCMap::Ptr CreateCIDToUnicodeCMap(const std::string& registry, const std::string& ordering);
  EncodingCMap::Ptr CreateEncodingCMap(const std::string& name);
  EncodingCMap::Ptr CreateEncodingCMap(const ADP::Memory::SwapablePtr<ADP::Stream_CMap>& stream);

  // The font's ToUnicode CMap with its UseCMap chain; empty when the font has
  // none or when its stream cannot be read at all.
  ToUnicodeCMap::Ptr CreateToUnicodeCMaps(const ADP::Dictionary_FontPtr& font);
  // The encoding CMap of a Type 0 font with its UseCMap chain.
  EncodingCMap::Ptr CreateEncodingCMaps(const ADP::Dictionary_FontPtr& font);
  // The CID-to-Unicode CMap of a Type 0 font, tried by the descendant's
  // CIDSystemInfo, then by the language of its descriptor, then by the
  // collection the encoding CMap declares; empty when none ships. A
  // descendant without CIDSystemInfo: "MUZ::ERR_PDF_SYNTAX".
  CIDToUnicodeCMap::Ptr CreateCIDToUnicodeCMaps(const ADP::Dictionary_FontPtr& font,
                                                const EncodingCMap::ConstPtr& encoding);

  // UseCMap chains of streams longer than this are damaged (or a cycle).
  static const size_t MaxChain = 16;

private:
  struct ToUnicodeEntry {
    std::string name;
    ADP::Memory::SwapablePtr<ADP::Stream_Font_ToUnicode> stream;
    ToUnicodeCMap::Ptr map;
  };
  struct CIDToUnicodeEntry {
    std::string registry;
    std::string ordering;
    CIDToUnicodeCMap::Ptr map;
  };
  struct EncodingEntry {
    std::string name;
    ADP::Memory::SwapablePtr<ADP::Stream_CMap> stream;
    EncodingCMap::Ptr map;
  };

  std::vector<ToUnicodeEntry> m_toUnicode;
  std::vector<CIDToUnicodeEntry> m_cidToUnicode;
  std::vector<EncodingEntry> m_encoding;
};

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
