#include "pdf/dal/content/Redaction.h"

#include "pdf/Raise.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/content/Operator_Q.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_f.h"
#include "pdf/adp/content/Operator_q.h"
#include "pdf/adp/content/Operator_re.h"
#include "pdf/adp/content/Operator_rg.h"
#include "pdf/dal/content/ShownText.h"

#include <algorithm>
#include <map>
#include <set>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace RedactionDetail {

// Strict overlap of two intervals; a zero-length one overlaps when it lies
// strictly inside the other.
bool Overlaps(double a1, double a2, double b1, double b2) {
  if (a1 < a2)
    return a1 < b2 && a2 > b1;
  return b1 < a1 && a1 < b2;
}

bool Overlaps(const RectAltUS& r, const RectAltUS& area) {
  return Overlaps(r.x1, r.x2, area.x1, area.x2) && Overlaps(r.y1, r.y2, area.y1, area.y2);
}

bool Visible(int mode) { return mode != 3 && mode != 7; }

struct Box {
  RectAltUS rect;
  std::vector<double> rgb;
};

} // namespace RedactionDetail

RedactionReport Redaction::Redact(const Core::Ptr& core, const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page,
                                  const RectAltUS& area) {
  using namespace RedactionDetail;
  namespace C = ADP::Content;
  if (!core || !page || !(area.x1 < area.x2) || !(area.y1 < area.y2))
    MUZ_THROW(ERR_WRONG_PARAM);
  RedactionReport report;
  const ShownText shown(core, page);
  report.unreadFonts = shown.GetUnreadFonts();
  for (const ShownGraphic& graphic : shown.GetGraphics()) {
    if (!Overlaps(graphic.box, area))
      continue;
    if (graphic.kind == ShownGraphic::Image)
      ++report.keptImages;
    else
      ++report.keptPaths;
  }
  // The characters of every TJ, in order, and which of them go. A form drawn
  // twice shows its characters twice: one code is one character.
  typedef std::pair<size_t, size_t> Place; // item, offset
  struct Run {
    std::shared_ptr<Content> content;
    std::map<Place, const ShownChar*> chars;
    std::set<Place> removed;
  };
  std::map<C::Operator*, Run> runs;
  std::vector<Box> boxes;
  bool previousRemoved = false;
  C::Operator* previousOp = nullptr;
  for (const ShownChar& c : shown.GetChars()) {
    Run& run = runs[*c.op];
    run.content = c.content;
    const Place place(c.item, c.offset);
    run.chars.emplace(place, &c);
    const bool hit = Overlaps(c.box, area);
    if (hit && (!c.upright || !c.horizontal)) {
      ++report.keptTurnedChars;
      previousRemoved = false;
      continue;
    }
    if (!hit) {
      previousRemoved = false;
      continue;
    }
    if (run.removed.insert(place).second)
      ++report.removedChars;
    if (!Visible(c.renderMode)) {
      previousRemoved = false;
      continue;
    }
    const bool fills = c.renderMode == 0 || c.renderMode == 2 || c.renderMode == 4 || c.renderMode == 6;
    const std::vector<double>& rgb = fills ? c.fillRGB : c.strokeRGB;
    if (previousRemoved && previousOp == *c.op && !boxes.empty() && boxes.back().rgb == rgb) {
      RectAltUS& r = boxes.back().rect;
      r = RectAltUS(std::min(r.x1, c.box.x1), std::min(r.y1, c.box.y1), std::max(r.x2, c.box.x2),
                    std::max(r.y2, c.box.y2));
    } else {
      boxes.push_back({c.box, rgb});
    }
    previousRemoved = true;
    previousOp = *c.op;
  }
  // Rewrite each TJ that lost characters: every removed code becomes the
  // number that moves the text on as the character did.
  std::set<Content*> backedUp;
  for (auto& entry : runs) {
    Run& run = entry.second;
    if (run.removed.empty())
      continue;
    if (backedUp.insert(run.content.get()).second)
      run.content->BackupOperators();
    auto* tj = static_cast<C::Operator_TJ*>(entry.first);
    std::vector<C::Operator_TJ::Item> items;
    auto addNumber = [&](double value) {
      if (!items.empty() && items.back().isAdjustment)
        items.back().adjTS += value;
      else
        items.emplace_back(value);
    };
    for (size_t i = 0; i < tj->items.size(); ++i) {
      const C::Operator_TJ::Item& item = tj->items[i];
      if (item.isAdjustment) {
        addNumber(item.adjTS);
        continue;
      }
      std::string kept;
      size_t at = 0;
      while (at < item.str.size()) {
        const auto found = run.chars.find(Place(i, at));
        const size_t length = found != run.chars.end() ? found->second->length : 1;
        if (found != run.chars.end() && run.removed.count(Place(i, at))) {
          if (!kept.empty()) {
            items.emplace_back(kept);
            kept.clear();
          }
          addNumber(found->second->keepPlace);
        } else {
          kept += item.str.substr(at, length);
        }
        at += length;
      }
      if (!kept.empty())
        items.emplace_back(kept);
    }
    tj->items.swap(items);
    run.content->SetModified();
  }
  if (report.removedChars == 0)
    return report;
  if (!boxes.empty()) {
    // Appended content starts from the default graphics state: what the page
    // drew before is wrapped in q ... Q.
    const std::shared_ptr<Content> content = core->GetContent(page);
    if (backedUp.insert(content.get()).second)
      content->BackupOperators();
    C::Operators& operators = content->GetOperators();
    operators.insert(operators.begin(), new C::Operator_q());
    operators.push_back(new C::Operator_Q());
    for (const Box& box : boxes) {
      operators.push_back(new C::Operator_q());
      const std::vector<double>& rgb = box.rgb.size() == 3 ? box.rgb : std::vector<double>{0, 0, 0};
      operators.push_back(new C::Operator_rg(rgb[0], rgb[1], rgb[2]));
      operators.push_back(
          new C::Operator_re(box.rect.x1, box.rect.y1, box.rect.x2 - box.rect.x1, box.rect.y2 - box.rect.y1));
      operators.push_back(new C::Operator_f());
      operators.push_back(new C::Operator_Q());
    }
    content->SetModified();
    report.boxes = boxes.size();
  }
  core->GetDocument().SetFullSave();
  return report;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
