/*
 * Stamps a line of text onto a page as a tagged marked-content block, reads it back and takes it
 * out again. Add checks its arguments, encodes the text, registers the font in the page's
 * resources and then appends operators to the page's content. Get and Delete share one scan of the
 * operator list that finds the tagged blocks, and both work on the last one, so the newest stamp
 * is read or removed first. Both give up with false if the content ends inside an open block. Add
 * and Delete record the operators before changing them and mark the content modified afterwards.
 */
#include "pdf/dal/content/BatesNumbers.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/content/Operator_BMC.h"
#include "pdf/adp/content/Operator_BT.h"
#include "pdf/adp/content/Operator_EMC.h"
#include "pdf/adp/content/Operator_ET.h"
#include "pdf/adp/content/Operator_Null.h"
#include "pdf/adp/content/Operator_Q.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_Tf.h"
#include "pdf/adp/content/Operator_Tm.h"
#include "pdf/adp/content/Operator_q.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/InheritedAttributes.h"
#include "pdf/dal/ResourceNames.h"
#include "pdf/dal/helpers/Fonts.h"

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

const char* const BatesNumbers::Tag = "MUZ::BatesNumber";

namespace BatesNumbersDetail {

namespace C = ADP::Content;

// The blocks of a content: first and last operator of each closed block
// opened at depth 0; open is set when the content ends inside one.
struct Block {
  // end is the closing EMC itself, not the position after it, so loops over a block must include
  // it.
  C::Operators::iterator begin, end;
};

// Depth counts from the tagged BMC, not from the start of the page: other marked content around a
// block is ignored, while sequences inside it are counted so that their EMC does not close it. For
// tagged BMC, BDC, EMC, EMC the depth runs 1, 2, 1, 0, and the block ends at the second EMC.
std::vector<Block> FindBlocks(C::Operators& operators, bool& open) {
  std::vector<Block> blocks;
  int depth = 0;
  C::Operators::iterator begin = operators.end();
  for (auto it = operators.begin(); it != operators.end(); ++it) {
    if (!*it)
      MUZ_THROW(ERR_INCONSISTENCY);
    const C::OperatorType type = (*it)->GetType();
    if (depth == 0) {
      if (type == C::OP_BMC && static_cast<C::Operator_BMC*>(*it)->tag == BatesNumbers::Tag) {
        depth = 1;
        begin = it;
      }
      continue;
    }
    if (type == C::OP_BMC || type == C::OP_BDC) {
      ++depth;
    } else if (type == C::OP_EMC && --depth == 0) {
      blocks.push_back({begin, it});
    }
  }
  open = depth != 0;
  return blocks;
}

// The page's own resource dictionary (a direct copy when it had none of its
// own or shared an inherited one) holding font; its name there.
std::string AddFont(const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page, const ADP::Dictionary_FontPtr& font) {
  ADP::Dictionary_ResourcePtr resources = GetInheritedResources(page);
  // A font already listed, compared as the same dictionary object, keeps its name, and the page is
  // left untouched.
  if (resources)
    for (const auto& entry : resources->Font.Map)
      if (entry.second == font)
        return entry.first;
  ADP::Dictionary_ResourcePtr own;
  if (resources)
    own = CopyResources(resources);
  else
    own.New();
  std::string name;
  // Takes the lowest free name: with F0 and F2 in use, the font becomes F1.
  for (int n = 0;; ++n) {
    name = "F" + std::to_string(n);
    if (!own->Font.Map.count(name))
      break;
  }
  own->Font.Map[name] = font;
  ADP::Memory::SwapablePtr<ADP::Dictionary_Page> held = page; // copies share the record
  held.MarkModified();
  held->Resources = own;
  return name;
}

} // namespace BatesNumbersDetail

void BatesNumbers::Add(const Core::Ptr& core, const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page,
                       const Font::ConstPtr& font, double size, const double matrix[6], const std::u16string& text) {
  namespace C = ADP::Content;
  if (!core || !page || !font || !font->GetFontADP())
    MUZ_THROW(ERR_WRONG_PARAM);
  // The page's resources will point at this font's dictionary, so both must belong to the same
  // document.
  if (font->GetCore() != core)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  // Written as !(size > 0) so that NaN is refused too.
  if (!(size > 0) || !std::isfinite(size) || size > MaxMatrixValue)
    MUZ_THROW(ERR_WRONG_PARAM, size);
  for (int i = 0; i < 6; ++i)
    if (!std::isfinite(matrix[i]) || std::fabs(matrix[i]) > MaxMatrixValue)
      MUZ_THROW(ERR_WRONG_PARAM, matrix[i]);
  // A zero determinant would flatten the text to a line or a point: 1 2 2 4 gives 1*4 - 2*2 = 0.
  if (matrix[0] * matrix[3] - matrix[1] * matrix[2] == 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  // Encoded first: a text the font cannot show changes nothing.
  const std::string codes = core->GetFonts().CacheFont(font->GetFontADP())->GetCharCodes(text);
  const std::string name = BatesNumbersDetail::AddFont(page, font->GetFontADP());
  const std::shared_ptr<Content> content = core->GetContent(page);
  content->BackupOperators();
  C::Operators& operators = content->GetOperators();
  operators.insert(operators.begin(), new C::Operator_q());
  operators.push_back(new C::Operator_Q());
  // This second pair sits directly around the block, which is how Delete recognises it. The outer
  // pair around the earlier content stays when the stamp is deleted.
  operators.push_back(new C::Operator_q());
  operators.push_back(new C::Operator_BMC(Tag));
  operators.push_back(new C::Operator_BT());
  operators.push_back(new C::Operator_Tf(name, size));
  operators.push_back(new C::Operator_Tm(matrix[0], matrix[1], matrix[2], matrix[3], matrix[4], matrix[5]));
  operators.push_back(new C::Operator_TJ(C::Operator_TJ::Item(codes)));
  operators.push_back(new C::Operator_ET());
  operators.push_back(new C::Operator_EMC());
  operators.push_back(new C::Operator_Q());
  content->SetModified();
}

bool BatesNumbers::Get(const Core::Ptr& core, const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page,
                       std::u16string& text) {
  namespace C = ADP::Content;
  // Cleared before any check, so a false return leaves no stale text behind.
  text.clear();
  if (!core || !page)
    MUZ_THROW(ERR_WRONG_PARAM);
  const std::shared_ptr<Content> content = core->GetContent(page);
  bool open = false;
  const std::vector<BatesNumbersDetail::Block> blocks = BatesNumbersDetail::FindBlocks(content->GetOperators(), open);
  if (open || blocks.empty())
    return false;
  const ADP::Dictionary_ResourcePtr resources = GetInheritedResources(page);
  ADP::Dictionary_FontPtr font;
  bool found = false;
  // The font must be chosen by a Tf inside the block. A name the resources lack resets it, and the
  // TJs that follow are skipped until another Tf resolves.
  for (auto it = blocks.back().begin; it != std::next(blocks.back().end); ++it) {
    if ((*it)->GetType() == C::OP_Tf && resources) {
      const auto entry = resources->Font.Map.find(static_cast<C::Operator_Tf*>(*it)->fontName);
      font = entry != resources->Font.Map.end() ? entry->second : ADP::Dictionary_FontPtr();
    } else if ((*it)->GetType() == C::OP_TJ && font) {
      std::string codes;
      // Adjustments between strings move glyphs and carry no character codes, so the strings are
      // joined without them.
      for (const auto& item : static_cast<C::Operator_TJ*>(*it)->items)
        if (!item.isAdjustment)
          codes += item.str;
      // Assigned, not appended: with several readable TJs in the block, the last one's text is
      // returned.
      text = core->GetFonts().CacheFont(font)->GetU16Codes(codes);
      found = true;
    }
  }
  return found;
}

bool BatesNumbers::Delete(const Core::Ptr& core, const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page) {
  namespace C = ADP::Content;
  if (!core || !page)
    MUZ_THROW(ERR_WRONG_PARAM);
  const std::shared_ptr<Content> content = core->GetContent(page);
  C::Operators& operators = content->GetOperators();
  bool open = false;
  std::vector<BatesNumbersDetail::Block> blocks = BatesNumbersDetail::FindBlocks(operators, open);
  if (open || blocks.empty())
    return false;
  // Recorded only once a block is known to exist, so a call that finds nothing leaves no backup.
  content->BackupOperators();
  // The backup copied the list; the positions found are still this list's.
  blocks = BatesNumbersDetail::FindBlocks(operators, open);
  C::Operators::iterator begin = blocks.back().begin, end = blocks.back().end;
  // Both neighbours must exist before they are looked at: a block may open or close the whole
  // list.
  if (begin != operators.begin() && std::next(end) != operators.end()) {
    auto before = std::prev(begin), after = std::next(end);
    if (!*before || !*after)
      MUZ_THROW(ERR_INCONSISTENCY);
    // The pair goes together or not at all, since dropping just one side would unbalance the
    // graphics state stack.
    if ((*before)->GetType() == C::OP_q && (*after)->GetType() == C::OP_Q) {
      begin = before;
      end = after;
    }
  }
  // The end test comes after the replacement because end itself must go too. The scan passes over
  // the null operators left here, so a further Delete reaches the block before this one.
  for (auto it = begin;; ++it) {
    // The node stays: positions others hold remain valid.
    delete *it;
    *it = new C::Operator_Null();
    if (it == end)
      break;
  }
  content->SetModified();
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
