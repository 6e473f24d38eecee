#pragma once
// A document font as the engine's font services read it: its name, the flags
// of its descriptor, its style and the installed fonts chosen to stand for it.
#include <string>

namespace Brevanteclor {
namespace WRT {

class Font {
public:
  Font() {}
  virtual ~Font() {}

  // "Times New Roman" when the document font has none.
  std::wstring name = L"Times New Roman";
  // Descriptor flags: bits 1, 2, 4 and 7 of /Flags.
  bool fixedPitch = false;
  bool serif = false;
  bool script = false;
  bool italicFlag = false;
  // Style as drawn.
  bool bold = false;
  bool italic = false;
  bool underline = false;
  // The installed substitute, and the family of the Unicode substitute.
  std::wstring substFamily;
  std::wstring substFaceName;
  std::wstring substFilePath;
  std::wstring unicodeSubstFamily;
  // False for Type 3 fonts, whose size means nothing to a writer.
  bool hasSize = true;
};

} // namespace WRT
} // namespace Brevanteclor
