#pragma once
// DXF of the document converter: one drawing per page (a page without text
// or shapes makes none), made of the "DXF" resource templates (Header, or
// Header18 for coloured drawings, then the page's entities, then Footer).
// Strokes joined end to end become LWPOLYLINE entities, filled areas solid
// HATCH entities, text lines MTEXT entities, at their page positions in
// millimetres or inches from the page's lower left. The drawings are held
// until Finish, which puts each in place; no drawing is written when a page
// fails.
#include "engine/fonts/FontTrackers.h"
#include "engine/writers/document/DocumentFormatWriter.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class DocumentFonts;
class Options;
struct DocShape;

class DXFDocumentWriter : public DocumentFormatWriter {
public:
  struct Settings {
    // 1 a drawing, 2 a drawing in AutoCAD's colours (3 and 4 the same as
    // DWG, which has no writer here).
    int DXFKind = 1;
    // Colour groups on every entity and a white page behind them.
    bool IsColouredDXF = false;
    // Millimetres, else inches.
    bool millimetres = true;
    // Where the page's lower left lies, in drawing units.
    double shiftX = 0, shiftY = 0;
    // Strokes of different drawing order join as well.
    bool mergeAcrossOrder = false;
    // Polylines of width 0 whatever the stroke's.
    bool zeroWidth = false;
  };
  // The settings the options ask for (AutoCADColored, ACADUnitsMM,
  // TransitionX and TransitionY, MergeConsecLinesToPolyLine,
  // ZeroWidthForACADLines).
  static Settings SettingsOf(const Options& options);
  // files receives the paths written. "WRT::wrongParam" for a name or a
  // delimiter that could leave the folder (a separator, ".."); the
  // templates are read here, so a missing one fails before any drawing.
  DXFDocumentWriter(DocumentFonts& fonts, const std::wstring& folder, const std::wstring& name, size_t pageCount,
                    const std::wstring& delimiter, std::vector<std::wstring>& files, const Settings& settings);
  void WritePage(const DocPage& page) override;
  void Finish() override;

  // MTEXT content: printable ASCII as it is (the characters MTEXT reads as
  // codes escaped), U+00A0 to U+00FF as their one byte (the drawing's code
  // page is Windows-1252), others as "\U+XXXX", controls dropped.
  static std::string Text(const std::u16string& text);
  // The nearest of the 255 standard drawing colours to 0xRRGGBB, the first
  // of equal ones; 7 (black on paper, white on screen) for black and for a
  // colour no nearer to any than 255.
  static int NearestAutoCADColorIndex(uint32_t rgb);
  // The strokes of shapes joined into polylines of at most 1000 points:
  // each a stroke following the one before from its end (either way round),
  // of the same colour, width and (unless mergeAcrossOrder) drawing order.
  static std::vector<DocShape> JoinStrokes(const std::vector<DocShape>& shapes, bool mergeAcrossOrder);
  // The header template patched for a drawing of the page size (points)
  // whose last entity handle lies below handleSeed: the handle seed, the
  // units, and the view over the page. "WRT::unknown" for a seed of more
  // than 8 digits.
  static std::string PatchHeader(std::string header, bool coloured, const Settings& settings, int64_t handleSeed,
                                 double width, double height);

private:
  DocumentFonts& m_fonts;
  std::wstring m_folder, m_name, m_delimiter;
  size_t m_pageCount;
  size_t m_index = 0;
  std::vector<std::wstring>& m_files;
  Settings m_settings;
  std::string m_header, m_footer;
  void WriteDXFMText(std::ostream& body, double x, double y, double height, int attachment, int turn, FontID font,
                     const std::u16string& text);
  // The page's shapes behind its text, in drawing order (on a white page
  // when coloured).
  void WriteShapes(std::ostream& body, const DocPage& page, bool dxfColoured);
  // The next entity handle; handles run on over the conversion's drawings.
  int64_t DXFHandle = 201;
  std::vector<std::pair<std::wstring, std::string>> m_drawings;
};

} // namespace WRT
} // namespace Brevanteclor
