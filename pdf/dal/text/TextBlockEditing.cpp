/*
 * Edits a block's characters and lines by rewriting TJ items and inserting operators through the
 * content. The editing methods here share one pattern: check the arguments, bring the operators
 * into a compact form with OptimizeOps, fetch the line lists afresh with GetOpIts, then locate the
 * spot and change it. The order matters, because OptimizeOps merges and deletes operators and so
 * outdates lists and places found earlier. Find turns a character number into an operator, item
 * and byte. An operator is backed up before its items change, so that undo gets the former state.
 */
#include "pdf/dal/text/TextBlock.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_Td.h"
#include "pdf/dal/helpers/BasicFont.h"
#include "pdf/dal/helpers/Fonts.h"
#include "pdf/dal/text/TextBlockLayout.h"
#include "pdf/dal/text/TextToken.h"

#include <cmath>
#include <iterator>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace TextBlockEditingDetail {
namespace C = ADP::Content;
typedef C::Operator_TJ::Item Item;

// Accepts a null slot, so it can be asked before anything else is known about the operator.
bool IsTJ(const C::Operator* op) { return op && op->GetType() == C::OP_TJ; }
// An unchecked cast: the iterator must have passed IsTJ or come from the line lists, which hold
// nothing but TJs.
C::Operator_TJ& TJ(const OpIt& it) { return *static_cast<C::Operator_TJ*>(*it); }

// Zero adjustments and empty strings go, neighbours of one kind merge;
// whether anything changed.
bool OptimizeItems(std::vector<Item>& items) {
  // One call may not be enough. In "x", 0.5, -0.5, "y" the first call merges the adjustments to 0,
  // the second drops that 0 and joins the strings to "xy", and the third reports no change.
  bool changed = false;
  for (size_t i = 0; i < items.size();) {
    if (items[i].isAdjustment ? items[i].adjTS == 0 : items[i].str.empty()) {
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
      changed = true;
    } else {
      ++i;
    }
  }
  // The bound is written as i + 1 < size because size - 1 would wrap around on an empty list.
  // After a merge the index stays, so a run of three or more items collapses into one.
  for (size_t i = 0; i + 1 < items.size();) {
    if (items[i].isAdjustment && items[i + 1].isAdjustment) {
      items[i].adjTS += items[i + 1].adjTS;
    } else if (!items[i].isAdjustment && !items[i + 1].isAdjustment) {
      items[i].str += items[i + 1].str;
    } else {
      ++i;
      continue;
    }
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(i + 1));
    changed = true;
  }
  return changed;
}

// Where a character walk stops: a code (item, byte offset), an adjustment
// item, or the end of the line.
struct Place {
  bool found = false;
  // Says which kind of item was reached; byte has a meaning for a string item and stays 0 for an
  // adjustment.
  bool adjustment = false;
  OpIt tj;
  size_t item = 0;
  size_t byte = 0;
};

// The first code or adjustment of the line reached with the counter at
// pos; counter gets what the walk counted when it did not stop.
Place Find(const std::vector<OpIt>& line, size_t pos, const Helpers::BasicFont& font, size_t& counter,
           bool adjustments = true) {
  Place place;
  // When nothing is found this ends as the number of codes in the line. A caller that sees it
  // equal to pos knows that the position is just behind the last character.
  counter = 0;
  if (line.empty())
    return place;
  for (OpIt it = line.front();; ++it) {
    if (!*it)
      MUZ_THROW(ERR_INCONSISTENCY);
    if (IsTJ(*it)) {
      const std::vector<Item>& items = TJ(it).items;
      for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].isAdjustment) {
          // In "AB", 0.5, "C", position 2 stops at the adjustment, so text inserted there joins B
          // and the gap stays in front of C. Without adjustments the same position is the first
          // byte of "C".
          if (adjustments && counter == pos) {
            place.found = place.adjustment = true;
            place.tj = it;
            place.item = i;
            return place;
          }
          continue;
        }
        // The counter goes up once per code while the offset advances by the code's length, so a
        // place cannot fall inside a multi-byte code.
        for (size_t at = 0; at < items[i].str.size(); ++counter) {
          if (counter == pos) {
            place.found = true;
            place.tj = it;
            place.item = i;
            place.byte = at;
            return place;
          }
          at += TextBlockLayout::CodeSize(font, items[i].str, at);
        }
      }
    }
    if (it == line.back())
      break;
  }
  return place;
}

std::u16string Utf16(const std::wstring& text) {
  std::u32string u32;
  KOB::WStrToU32(text, u32);
  std::u16string u16;
  KOB::U32ToU16(u32, u16);
  return u16;
}

} // namespace TextBlockEditingDetail

using namespace TextBlockEditingDetail;

void TextBlock::OptimizeOps() {
  if (IsNull())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  std::vector<std::vector<OpIt>> lineOps;
  std::vector<OpIt> breakOps;
  GetOpIts(lineOps, breakOps);
  const Content::Ptr& content = GetContent();
  // Taken before anything is deleted, as the end of the block is found by looking for its last TJ.
  const OpIt blockLast = GetTokenLastOpIt();
  for (size_t i = 0; i < lineOps.size(); ++i) {
    if (lineOps[i].empty())
      continue;
    const OpIt from = lineOps[i].front(), to = lineOps[i].back();
    const OpIt end = std::next(to);
    for (OpIt at = from; at != end; ++at) {
      if (!*at)
        MUZ_THROW(ERR_WRONG_PARAM);
      if (!IsTJ(*at))
        continue;
      // Works on a copy, so that a TJ with nothing to tidy up is neither backed up nor marked as
      // modified.
      std::vector<Item> items = TJ(at).items;
      bool changed = false;
      while (OptimizeItems(items))
        changed = true;
      if (changed) {
        content->BackupOperator(at, Content::Modified);
        TJ(at).items = std::move(items);
      }
    }
    // Repeats until a round changes nothing: deleting an empty TJ can make two others neighbours,
    // and stripping adjustments can leave a TJ empty.
    for (bool changed = true; changed;) {
      changed = false;
      for (OpIt at = from; at != end; ++at)
        if (IsTJ(*at) && at != GetOpIt() && at != blockLast && TJ(at).items.empty()) {
          content->DeleteOperator(at);
          changed = true;
        }
      for (OpIt at = from; at != end; ++at) {
        if (at == to || !IsTJ(*at))
          continue;
        // Placeholders do not keep two TJs apart. A Tc, Tw, TL or Td does, because merging across
        // it would show the second text with other spacing or in another place.
        for (OpIt next = std::next(at); next != end; ++next) {
          if ((*next)->GetType() == C::OP_Null)
            continue;
          if (IsTJ(*next)) {
            content->BackupOperator(at, Content::Modified);
            const std::vector<Item> more = TJ(next).items;
            TJ(at).items.insert(TJ(at).items.end(), more.begin(), more.end());
            content->DeleteOperator(next);
            changed = true;
          }
          break;
        }
      }
      // Trailing adjustments go from the line's last TJ only: the next line
      // starts from the line start whatever the pen, while an adjustment at
      // the end of an earlier TJ places the text after the Tc or Tw that
      // keeps the two apart.
      if (i + 1 != lineOps.size()) {
        // The line's original last TJ may have been merged into an earlier one, so the search runs
        // backwards from its slot. The block's last line keeps its trailing adjustments, since
        // text behind the block may continue from the pen.
        OpIt lastTJ = to;
        while (lastTJ != from && !IsTJ(*lastTJ))
          --lastTJ;
        if (IsTJ(*lastTJ) && !TJ(lastTJ).items.empty() && TJ(lastTJ).items.back().isAdjustment) {
          content->BackupOperator(lastTJ, Content::Modified);
          while (!TJ(lastTJ).items.empty() && TJ(lastTJ).items.back().isAdjustment)
            TJ(lastTJ).items.pop_back();
          changed = true;
        }
      }
    }
  }
}

// Inserts plain text as character codes with no positioning of its own. Returns false, with the
// content untouched, when the text is empty or the font yields no codes for it.
bool TextBlock::AddChars(size_t line, size_t pos, const std::wstring& text) {
  if (IsNull())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  if (text.empty())
    return false;
  const Helpers::BasicFont::Ptr program = FontProgram();
  const std::string bytes = program->GetCharCodes(Utf16(text));
  if (bytes.empty())
    return false;
  OptimizeOps();
  std::vector<std::vector<OpIt>> lineOps;
  std::vector<OpIt> breakOps;
  GetOpIts(lineOps, breakOps);
  if (line >= lineOps.size())
    MUZ_THROW(ERR_WRONG_PARAM);
  const Content::Ptr& content = GetContent();
  if (lineOps[line].empty()) {
    // The first line holds at least the anchor, so finding it empty means the operators are not
    // what the block takes them for.
    if (line == 0)
      MUZ_THROW(ERR_INCONSISTENCY);
    if (pos != 0)
      MUZ_THROW(ERR_WRONG_PARAM);
    // An empty line has no TJ to extend; the new one goes right behind the break that opens the
    // line, with 0 as the sole valid position.
    content->InsertOperator(std::next(breakOps[line - 1]), new C::Operator_TJ(Item(bytes)));
    return true;
  }
  size_t counter = 0;
  const Place place = Find(lineOps[line], pos, *program, counter);
  if (place.found) {
    content->BackupOperator(place.tj, Content::Modified);
    std::vector<Item>& items = TJ(place.tj).items;
    // At an adjustment the text becomes an item in front of it; inside a string the bytes go in at
    // the offset of the code found.
    if (place.adjustment)
      items.insert(items.begin() + static_cast<std::ptrdiff_t>(place.item), Item(bytes));
    else
      items[place.item].str.insert(place.byte, bytes);
    return true;
  }
  // Position equal to the character count means append; beyond that there is no such place.
  if (counter != pos)
    MUZ_THROW(ERR_WRONG_PARAM);
  const OpIt last = lineOps[line].back();
  content->BackupOperator(last, Content::Modified);
  std::vector<Item>& items = TJ(last).items;
  if (!items.empty() && !items.back().isAdjustment)
    items.back().str += bytes;
  else
    items.push_back(Item(bytes));
  return true;
}

// Inserts characters that carry their own offsets, which may turn into several strings and
// adjustments instead of one run of codes.
bool TextBlock::AddChars(size_t line, size_t pos, const NewChars& chars) {
  if (IsNull())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  if (chars.empty())
    return false;
  // Nothing that cannot be written goes in: numbers that are no numbers
  // would be written into the content as they are.
  for (const NewChar& c : chars)
    if (!std::isfinite(c.offset))
      MUZ_THROW(ERR_WRONG_PARAM);
  OptimizeOps();
  std::vector<std::vector<OpIt>> lineOps;
  std::vector<OpIt> breakOps;
  GetOpIts(lineOps, breakOps);
  if (line >= lineOps.size())
    MUZ_THROW(ERR_WRONG_PARAM);
  const Helpers::BasicFont::Ptr program = FontProgram();
  const bool horizontal = program->IsHorizontal();
  const double size = GetTfs(GetOpIt());
  // Character spacing, word spacing and scaling are read at the insertion point, because a Tc or
  // Tw may change them inside a block. The size cannot change there and is read once at the
  // anchor.
  auto build = [&](const OpIt& at) {
    std::vector<ADP::Content::Operator_TJ::Item> items;
    NewCharsToTJItems(chars, horizontal, items, size, GetTc(at), GetTw(at), GetTh(at));
    return items;
  };
  const Content::Ptr& content = GetContent();
  if (lineOps[line].empty()) {
    if (line == 0)
      MUZ_THROW(ERR_INCONSISTENCY);
    if (pos != 0)
      MUZ_THROW(ERR_WRONG_PARAM);
    auto* tj = new C::Operator_TJ();
    tj->items = build(breakOps[line - 1]);
    content->InsertOperator(std::next(breakOps[line - 1]), tj);
    return true;
  }
  size_t counter = 0;
  const Place place = Find(lineOps[line], pos, *program, counter);
  if (place.found) {
    const std::vector<Item> made = build(place.tj);
    content->BackupOperator(place.tj, Content::Modified);
    std::vector<Item>& items = TJ(place.tj).items;
    const auto at = items.begin() + static_cast<std::ptrdiff_t>(place.item);
    // A lone string needs no item of its own and slips into the existing one, which keeps the
    // items compact.
    if (!place.adjustment && made.size() == 1 && !made[0].isAdjustment) {
      at->str.insert(place.byte, made[0].str);
    } else if (!place.adjustment && place.byte > 0) {
      // Splits the string around the new items: "ABCD" at byte 2 becomes "AB", the new items,
      // "CD". The tail keeps the old item, and the head is put in front of the first inserted item
      // last, since the earlier insertion invalidates the old iterator.
      Item before(at->str.substr(0, place.byte));
      at->str.erase(0, place.byte);
      const auto inserted = items.insert(at, made.begin(), made.end());
      items.insert(inserted, before);
    } else {
      items.insert(at, made.begin(), made.end());
    }
    return true;
  }
  if (counter != pos)
    MUZ_THROW(ERR_WRONG_PARAM);
  const OpIt last = lineOps[line].back();
  const std::vector<Item> made = build(last);
  content->BackupOperator(last, Content::Modified);
  std::vector<Item>& items = TJ(last).items;
  if (made.size() == 1 && !made[0].isAdjustment && !items.empty() && !items.back().isAdjustment)
    items.back().str += made[0].str;
  else
    items.insert(items.end(), made.begin(), made.end());
  return true;
}

void TextBlock::RemoveChars(size_t line, size_t first, size_t count) {
  if (IsNull())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  if (count == 0)
    return;
  const Helpers::BasicFont::Ptr program = FontProgram();
  OptimizeOps();
  std::vector<std::vector<OpIt>> lineOps;
  std::vector<OpIt> breakOps;
  GetOpIts(lineOps, breakOps);
  if (line >= lineOps.size() || lineOps[line].empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  // All of the run must be there before anything goes.
  const size_t total = GetCharsNum(line);
  // Compares count with what is left behind first, because first + count could overflow. The last
  // value reported is how many characters are missing: with 10 in the line, first 8 and count 5,
  // it is 3.
  if (first > total || count > total - first)
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(line), std::to_string(first), std::to_string(count),
              std::to_string(count - std::min(count, total - std::min(first, total))));
  const Content::Ptr& content = GetContent();
  // The counter stops at first and stays there, while n counts down the characters still to go.
  size_t n = count, counter = 0;
  for (OpIt it = lineOps[line].front(); n > 0; ++it) {
    if (!*it)
      MUZ_THROW(ERR_INCONSISTENCY);
    if (IsTJ(*it)) {
      std::vector<Item>& items = TJ(it).items;
      for (size_t i = 0; i < items.size() && n > 0;) {
        if (items[i].isAdjustment) {
          // Adjustments in front of and between the removed characters go with them. One behind
          // the last removed character stays, because the loops end as soon as n is 0.
          if (counter == first) {
            content->BackupOperator(it, Content::Modified);
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
          } else {
            ++i;
          }
          continue;
        }
        std::string& str = items[i].str;
        for (size_t at = 0; at < str.size() && n > 0;) {
          const size_t size = TextBlockLayout::CodeSize(*program, str, at);
          // After an erase the next code slides to the same offset, so neither the offset nor the
          // counter moves. From "ABCDE" with first 1 and count 2, B and C go and "ADE" is left.
          if (counter == first) {
            content->BackupOperator(it, Content::Modified);
            str.erase(at, size);
            --n;
          } else {
            at += size;
            ++counter;
          }
        }
        ++i;
      }
    }
    if (it == lineOps[line].back())
      break;
  }
  // Clears away the strings and TJs that were emptied and joins the pieces that now touch.
  OptimizeOps();
}

void TextBlock::OffsetChar(size_t line, size_t index, ObjectContextSpace::Unit offset) {
  if (IsNull())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  // NaN does not compare equal to 0, so it gets past this test and is caught by the next one.
  if (offset == 0)
    return;
  if (!std::isfinite(offset))
    MUZ_THROW(ERR_WRONG_PARAM);
  OptimizeOps();
  const double th = GetTh(GetOpIt()), s = GetTfs(GetOpIt());
  const Helpers::BasicFont::Ptr program = FontProgram();
  std::vector<std::vector<OpIt>> lineOps;
  std::vector<OpIt> breakOps;
  GetOpIts(lineOps, breakOps);
  if (line >= lineOps.size())
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(line), std::to_string(lineOps.size()));
  if (lineOps[line].empty())
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(line), std::to_string(index));
  // The offset in units of the scaled font size: 6 at size 12 and scaling 1 gives 0.5. A scaling
  // or size of zero or close to it makes the result infinite, which the next test refuses.
  const double adjustment = offset / (th * s);
  if (!std::isfinite(adjustment))
    MUZ_THROW(ERR_WRONG_PARAM);
  size_t counter = 0;
  // Adjustments are passed over here, as the index has to name a character; the position behind
  // the last one is therefore refused.
  const Place place = Find(lineOps[line], index, *program, counter, false);
  if (!place.found)
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(line), std::to_string(index));
  const Content::Ptr& content = GetContent();
  const OpIt last = lineOps[line].back();
  if (!*last || (*last)->GetType() != C::OP_TJ)
    MUZ_THROW(ERR_INCONSISTENCY, std::to_string(*last ? static_cast<int>((*last)->GetType()) : 0));
  // When operators behind the line still depend on where the pen ends up, the opposite adjustment
  // after the line's last text cancels the move for them. The characters from index to the end of
  // the line shift, and what follows stays in place.
  if (!IsGSParmSafeToChange(Token::TextMatrix, std::next(last), content->GetOperators().end())) {
    content->BackupOperator(last, Content::Modified);
    TJ(last).items.push_back(Item(TextSpace::Unit(-adjustment)));
  }
  // The place is held as indices, which remain valid if the item above was appended to this very
  // TJ, as it was added at the end.
  const OpIt tj = place.tj;
  const size_t item = place.item, byte = place.byte;
  content->BackupOperator(tj, Content::Modified);
  std::vector<Item>& items = TJ(tj).items;
  auto at = items.begin() + static_cast<std::ptrdiff_t>(item);
  // The adjustment must stand directly before the character, so a string is split there: "ABCD" at
  // byte 2 becomes "AB", the adjustment, "CD".
  if (byte > 0) {
    Item before(at->str.substr(0, byte));
    at->str.erase(0, byte);
    at = items.insert(at, before) + 1;
  }
  items.insert(at, Item(TextSpace::Unit(adjustment)));
  OptimizeOps();
}

void TextBlock::AddLines(size_t index, const NewLines& lines) {
  if (IsNull())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  if (lines.empty())
    return;
  // Nothing that cannot be written goes in: numbers that are no numbers
  // would be written into the content as they are.
  for (const NewLine& line : lines) {
    if (!std::isfinite(line.offsetY))
      MUZ_THROW(ERR_WRONG_PARAM);
    for (const NewChar& c : line.chars)
      if (!std::isfinite(c.offset))
        MUZ_THROW(ERR_WRONG_PARAM);
  }
  ExcludeOpFromLinePar(true);
  OptimizeOps();
  std::vector<std::vector<OpIt>> lineOps;
  std::vector<OpIt> breakOps;
  GetOpIts(lineOps, breakOps);
  const size_t n = lineOps.size();
  if (index > n)
    MUZ_THROW(ERR_WRONG_PARAM);
  const OpIt anchor = GetOpIt();
  const double size = GetTfs(anchor);
  const Helpers::BasicFont::Ptr program = GetCore()->GetFonts().CacheFont(GetTf(anchor));
  const bool horizontal = program->IsHorizontal();
  const OpIt last = GetTokenLastOpIt();
  // Before a middle line the spot is the break that leads to it. The new operators go in front of
  // that break, so the former line keeps its distance, now counted from the last new line. At
  // index n they follow the block's last TJ.
  const OpIt at = index == 0 ? anchor : index == n ? std::next(last) : breakOps[index - 1];
  if (index == 0 && (*anchor)->GetType() != C::OP_TJ)
    MUZ_THROW(ERR_INCONSISTENCY, std::to_string(static_cast<int>((*anchor)->GetType())));
  C::Operators made;
  NewLinesToOps(lines, horizontal, made, size, GetTc(at), GetTw(at), GetTh(at), GetTl(at));
  // Ownership passes through this list: the slots in made are set to null before it is cleared, so
  // that the operators live on until they are inserted or deleted.
  std::vector<C::Operator*> written(made.begin(), made.end());
  for (C::Operator*& op : made)
    op = nullptr; // the content takes them over below
  made.clear();
  const Content::Ptr& content = GetContent();
  if (index > 0) {
    const OpIt where = index == n ? std::next(last) : at;
    // Inserting before one fixed place keeps the operators in their order.
    for (C::Operator* op : written)
      content->InsertOperator(where, op);
    return;
  }
  // Before the first line: the anchor shows the first new line and the
  // former first line follows the new ones, one font size down.
  const OpIt copy = content->InsertOperator(std::next(anchor), (*anchor)->Clone());
  // The order is now anchor, Td, copy. At size 12 the former first line starts 12 below the last
  // new one.
  content->InsertOperator(copy, new C::Operator_Td(0, -size));
  // The first operator made is the move to the first new line. A move of 0 is not needed, and as
  // the content does not take it over it is deleted here.
  if (!(lines.front().offsetY == 0))
    content->InsertOperator(anchor, written[0]);
  else
    delete written[0];
  // Replaces the operator in the anchor's own slot, so the block goes on standing on its first
  // line, which is now the new one.
  content->ReplaceOperator(anchor, written[1]);
  // This is the Td put in above. Inserting the remaining lines before it gives, for two new lines,
  // first TJ, Td, second TJ, Td, former first line.
  const OpIt rest = std::next(anchor);
  for (size_t k = 2; k < written.size(); ++k)
    content->InsertOperator(rest, written[k]);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
