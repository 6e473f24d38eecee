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
  // libraryLock guards the FreeType library, which faces are made and freed
  // in; the list hands the same one to every tracker.
  FontTracker(std::shared_ptr<FreeType::Library> library, std::shared_ptr<std::mutex> libraryLock,
              const std::wstring& name, const std::wstring& faceName, const std::wstring& filePath, int32_t color,
              double size, bool isBold, bool isItalic, bool isStrikeOut, bool isUnderline);
  ~FontTracker();
  FontTracker(const FontTracker&) = delete;
  FontTracker& operator=(const FontTracker&) = delete;

  std::wstring GetName() const { return name; }
  std::wstring GetFaceName() const { return faceName; }
  std::wstring GetFilePath() const { return filePath; }
  double GetSize() const { return size; }
  int32_t GetColor() const { return color; }
  bool IsBold() const { return (style & bold) != 0; }
  bool IsItalic() const { return (style & italic) != 0; }
  bool IsStrikeOut() const { return (style & strikeOut) != 0; }
  bool IsUnderline() const { return (style & underline) != 0; }

  // The advance of one UTF-16 unit as a fraction of the em; defaultWidth when
  // the font cannot answer. The widths of the codes 0 to 255 are kept once
  // measured; while no face could be built, each uncached call tries again.
  // A FreeType failure on a built face is thrown.
  double GetCharWidth(uint16_t code, double defaultWidth);

private:
  enum Style : uint8_t { bold = 1, italic = 2, strikeOut = 4, underline = 8 };

  bool LoadFace();
  // Replaces fontData with the whole file at path; false when it cannot be read.
  bool ReadFontData(const std::wstring& path);
  // A face over fontData; false when FreeType refuses it.
  bool BuildFace();

  std::mutex mutex;
  std::shared_ptr<FreeType::Library> library;
  std::shared_ptr<std::mutex> m_libraryLock;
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
