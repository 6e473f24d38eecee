#pragma once
// Where a page's content shows its text, character by character, and where
// it draws images and paths: the positions redaction works from. The
// operators are walked with their graphics and text state (q/Q, cm, the
// text state operators, Tm/Td/T*), into the form XObjects a page draws; each
// character's box comes from its font program's width and box. A narrow
// stand-in for the text model: it reads positions and nothing more.
#include "pdf/Spaces.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/Core.h"

#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

// One shown character: where its code bytes stand, its text and its box.
struct ShownChar {
  std::shared_ptr<Content> content;     // the page's or a form's content
  ADP::Content::Operators::iterator op; // its TJ
  size_t item = 0;                      // the string item of the TJ
  size_t offset = 0;                    // first byte of the code in it
  size_t length = 0;                    // bytes of the code
  std::u16string unicode;               // its text (may be empty)
  RectAltUS box;                        // in the page's user space
  bool upright = true;                  // the text matrix maps axes onto axes
  double axes[4] = {1, 0, 0, 1};        // a b c d of glyph space to user space
  bool horizontal = true;               // writing mode of its font
  int renderMode = 0;                   // Tr
  // The TJ displacement item (text space per unit of font size, as the TJ
  // operator holds it) that keeps the following characters in place when
  // this one is taken out.
  double keepPlace = 0;
  std::vector<double> fillRGB{0, 0, 0}; // the fill colour, as RGB
  std::vector<double> strokeRGB{0, 0, 0};
  bool inForm = false;
  ADP::Content::Operators::iterator textObject; // its BT (the list's end when there is none)
  double ctm[6] = {1, 0, 0, 1, 0, 0};           // content space to user space where it is shown
};

// An image or a painted path, by its box in user space.
struct ShownGraphic {
  enum Kind { Image, Path };
  Kind kind = Path;
  RectAltUS box;
  std::shared_ptr<Content> content;
  ADP::Content::Operators::iterator first; // the path's first operator, or the image's
  ADP::Content::Operators::iterator last;  // the painting operator, or the image's
  bool inForm = false;
  double ctm[6] = {1, 0, 0, 1, 0, 0};
};

class ShownText {
public:
  // Walks the page's content. Forms nested deeper than MaxFormDepth, and a
  // form that draws itself, are not entered. Fonts that do not load show
  // no characters (they are counted in GetUnreadFonts).
  ShownText(const Core::Ptr& core, const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page);

  static const int MaxFormDepth = 32;

  const std::vector<ShownChar>& GetChars() const { return m_chars; }
  const std::vector<ShownGraphic>& GetGraphics() const { return m_graphics; }
  size_t GetUnreadFonts() const { return m_unreadFonts; }

private:
  struct State;
  void Walk(const std::shared_ptr<Content>& content, const ADP::Dictionary_ResourcePtr& resources, State& state,
            int depth, bool inForm);

  Core::Ptr m_core;
  std::vector<ShownChar> m_chars;
  std::vector<ShownGraphic> m_graphics;
  std::vector<const void*> m_activeForms;
  size_t m_unreadFonts = 0;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
