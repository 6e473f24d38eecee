#pragma once
// "TJ": shows text. The one typed form of every text-showing operator: the
// factory turns "Tj" into it, so later stages meet text only here.
#include "pdf/Spaces.h"
#include "pdf/adp/content/Operator.h"
#include "pdf/adp/content/TextDrawingOperator.h"

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_TJ : public Operator, public TextDrawingOperator {
public:
  // One element of the array operand: a string of character codes, or a
  // position adjustment between two strings.
  class Item {
  public:
    Item() {}
    // A string item: the bytes of the PDF string (codes of the current font).
    explicit Item(const std::string& bytes) : str(bytes) {}
    // An adjustment item: the displacement in text space units per unit of
    // font size (the TJ number divided by -1000).
    explicit Item(TextSpace::Unit adjustment) : isAdjustment(true), adjTS(adjustment) {}

    // The string; "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" on an adjustment.
    const std::string& AsStr() const;
    std::string& AsStr();
    // The adjustment; "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" on a string.
    const TextSpace::Unit& AsAdjTS() const;
    TextSpace::Unit& AsAdjTS();

    bool operator==(const Item& other) const {
      return isAdjustment == other.isAdjustment && adjTS == other.adjTS && str == other.str;
    }

    bool isAdjustment = false;
    TextSpace::Unit adjTS = 0; // 0 in a string item
    std::string str;           // empty in an adjustment item
  };

  Operator_TJ() : Operator(OP_TJ) {}
  explicit Operator_TJ(const Item& item) : Operator(OP_TJ), items(1, item) {}
  // Keyword "TJ" ("MUZ::ERR_WRONG_PARAM"); exactly one Array operand whose
  // elements are Numbers or Strings ("MUZ::ERR_PDF_SYNTAX"; an element of no
  // kind at all is skipped). Every PDF version has it.
  Operator_TJ(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // "TJ" with one Array: a String per string item, a Number of -1000 times
  // the adjustment per adjustment item, in order.
  void SaveSerialize(COS::Content::Operator& out) const override;

  // In stream order; may be empty. Neighbours of one kind are never merged.
  std::vector<Item> items;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
