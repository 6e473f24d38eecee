#pragma once
// Reads CMap programs (Adobe's CMap resource format) into the CMap classes.
// It does not run PostScript: it walks the program's tokens and reacts to the
// keywords of codespaces, mappings, usecmap, CIDSystemInfo and WMode only.
#include "pdf/io/Stream.h"

#include <functional>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

class BasicCMap;
class ToUnicodeCMap;
class CIDToUnicodeCMap;
class EncodingCMap;

class CMapReader {
public:
  // The classes' targets; exactly one of the three pointers is set.
  struct Target {
    BasicCMap* base = nullptr;
    ToUnicodeCMap* toUnicode = nullptr;
    CIDToUnicodeCMap* cidToUnicode = nullptr;
    EncodingCMap* encoding = nullptr;
    // Loads and installs the parent named by usecmap.
    std::function<void(const std::string&)> useCMap;
  };

  // Strict reading up to endcmap. Errors propagate (entries read so far stay).
  static void Read(const IO::InputStream::ConstPtr& stream, Target& target);
  // The lenient second reading of a ToUnicode CMap: from the first mapping
  // section on, codespaces and bf mappings only; false, with nothing read,
  // when no section is found. Errors propagate.
  static bool ReadDamaged(const IO::InputStream::ConstPtr& stream, Target& target);

  // The program of a predefined CMap: a built-in text of the class (an
  // encoding CMap knows "Identity-H" and "Identity-V", the Unicode CMaps
  // "Adobe-Identity-UCS2") or the shipped file of that name under the data
  // folder's "CMaps". The name must be one plain file name (letters, digits,
  // '.', '_', '+', '-'); no document chooses any other path, and nothing is
  // fetched. Null when no CMap of that name ships; the caller raises.
  static IO::Stream::Ptr OpenStandard(const std::string& name, bool encoding);
};

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
