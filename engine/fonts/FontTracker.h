#pragma once
// One font of a conversion: family, size, colour and style, and the advances
// of its characters measured with the font's own glyphs.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace Brevanteclor {
namespace WRT {

namespace FreeType {
class Library;
class Face;
} // namespace FreeType

class FontTracker {
public:
  // library is the list's: faces are made in it only by GetCharWidth, which
  // the writers call from the one conversion thread.
  FontTracker(std::shared_ptr<FreeType::Library> library, const std::wstring& name, const std::wstring& faceName,
              const std::wstring& filePath, int32_t color, double size, bool bold, bool italic, bool strikeOut,
              bool underline);
  ~FontTracker();
  FontTracker(const FontTracker&) = delete;
  FontTracker& operator=(const FontTracker&) = delete;

  std::wstring GetName() const { return name; }
  std::wstring GetFaceName() const { return faceName; }
  std::wstring GetFilePath() const { return filePath; }
  double GetSize() const { return size; }
  int32_t GetColor() const { return color; }
  bool IsBold() const { return (style & boldBit) != 0; }
  bool IsItalic() const { return (style & italicBit) != 0; }
  bool IsStrikeOut() const { return (style & strikeOutBit) != 0; }
  bool IsUnderline() const { return (style & underlineBit) != 0; }

  // The advance of one UTF-16 unit as a fraction of the em; defaultWidth when
  // the font cannot answer. The widths of the codes 0 to 255 are kept once
  // measured; while no face could be built, each uncached call tries again.
  // A FreeType failure on a built face is thrown.
  double GetCharWidth(uint16_t code, double defaultWidth);

private:
  enum StyleBit : uint8_t { boldBit = 1, italicBit = 2, strikeOutBit = 4, underlineBit = 8 };

  bool LoadFace();
  // Replaces fontData with the whole file at path; false when it cannot be read.
  bool ReadFontData(const std::wstring& path);
  // A face over fontData; false when FreeType refuses it.
  bool BuildFace();

  std::mutex mutex;
  std::shared_ptr<FreeType::Library> library;
  std::unique_ptr<std::string> fontData;
  // The length of fontData in bytes (0 without a block): what the face reads.
  size_t fontDataSize = 0;
  std::shared_ptr<FreeType::Face> face;
  const std::wstring name;
  const std::wstring faceName;
  const std::wstring filePath;
  const double size;
  const int32_t color;
  const uint8_t style;
  // 0.0 marks a code not measured yet.
  std::array<double, 256> widths{};
};

} // namespace WRT
} // namespace Brevanteclor
