#pragma once
// The text state, CTM and text line matrix in effect at every operator of a
// content list, read in one pass forwards. A text piece then finds its state
// by its node instead of walking back over the content, so reading every
// piece of a page costs in step with the page.
//
// The values are those the walks back give: a text state parameter is the
// one the last setter before the operator set, a q ... Q stretch ending
// before it taking back what it set and a Q without its q ending the search
// (the parameters not set after it being the defaults); the CTM is kept by
// q and Q, a Q without its q changing nothing; the line matrix and the
// leading follow the operators whatever q and Q do.
#include "pdf/adp/content/Operators.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class TextStateIndex {
public:
  // The text parameters, in the order of Text::setBy.
  enum Parameter { FontAndSize = 0, HorScaling, Leading, Rise, CharSpacing, WordSpacing, RenderingMode, Parameters };
  struct Text {
    double tc = 0, tw = 0, th = 1, tl = 0, rise = 0;
    int32_t tr = 0;
    bool font = false; // a Tf set it
    std::string fontName;
    double fontSize = 0;
    // The operator that set each parameter; the list's end where none did.
    // For the font and size, the last Tf or gs that may set them.
    std::array<ADP::Content::Operators::const_iterator, Parameters> setBy;
  };
  typedef std::array<double, 6> Matrix; // a b c d e f
  struct At {
    const Text* text = nullptr;
    const Matrix* ctm = nullptr;
    const Matrix* line = nullptr;
  };

  // setsFont tells which gs operators may set the font (their ExtGState
  // has a Font entry, or the index cannot tell); without it every gs may.
  explicit TextStateIndex(const ADP::Content::Operators& operators,
                          const std::function<bool(const ADP::Content::Operator&)>& setsFont = nullptr);
  // What the operators before the node set; false for a node not in the
  // list read.
  bool Find(const void* node, At& at) const;

private:
  struct Node {
    const void* node;
    uint32_t text, ctm, line;
    bool operator<(const Node& other) const { return std::less<const void*>()(node, other.node); }
  };
  std::vector<Text> m_texts;
  std::vector<Matrix> m_ctms, m_lines;
  std::vector<Node> m_nodes; // by address
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
