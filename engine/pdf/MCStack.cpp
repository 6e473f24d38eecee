/*
 * Tracks nested marked content and the three values it switches: the replacement text and the
 * flags for not converting and for invisible text. Push records the value in force and a pop puts
 * it back, so a new value must be set after its Push, never before. Content that switches nothing
 * still gets a stub record, which keeps each end matched to its beginning. Save and Restore
 * bracket a level that ends of marked content inside it cannot cut into.
 */
#include "engine/pdf/MCStack.h"

#include "engine/pdf/ActualTextMCStackData.h"
#include "engine/pdf/ConvertInvisibleTextMCStackData.h"
#include "engine/pdf/DoNotConvertMCStackData.h"
#include "engine/pdf/StubMCStackData.h"

#include "engine/Raise.h"
#include "pdf/adp/content/Operator_BDC.h"
#include "pdf/adp/Warnings.h"
#include "pdf/adp/content/Operator_BMC.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/TextString.h"

namespace Brevanteclor {
namespace WRT {
namespace PDF {

namespace MCStackDetail {
const char kActualText[] = "ActualText";
const char kDoNotConvert[] = "WRT::DoNotConvert";
const char kConvertInvisible[] = "WRT::ConvertInvisibleText";
const char kStub[] = "Stub";
} // namespace MCStackDetail

// PopRestoring tells the kinds of record apart by tag alone, so an empty tag is refused.
MCStackData::MCStackData(const std::string& tag_) : tag(tag_) {
  if (tag.empty())
    WRT_THROW(wrongParam);
}

void MCStack::Push(const std::string& tag) {
  using namespace MCStackDetail;
  if (tag == kActualText) {
    auto entry = std::make_shared<ActualTextMCStackData>();
    entry->previousText = actualText;
    entries.push_back(std::move(entry));
  } else if (tag == kDoNotConvert) {
    auto entry = std::make_shared<DoNotConvertMCStackData>();
    entry->previousValue = doNotConvert;
    entries.push_back(std::move(entry));
  } else if (tag == kConvertInvisible) {
    auto entry = std::make_shared<ConvertInvisibleTextMCStackData>();
    entry->previousValue = convertInvisibleText;
    entries.push_back(std::move(entry));
  } else {
    entries.push_back(std::make_shared<StubMCStackData>());
  }
}

void MCStack::PopRestoring() {
  using namespace MCStackDetail;
  // The entries must not be empty here; both callers check. The copied pointer keeps the record
  // alive after it leaves the vector.
  const std::shared_ptr<MCStackData> entry = entries.back();
  entries.pop_back();
  // A tag names its record's kind exactly.
  if (entry->tag == kActualText)
    actualText = static_cast<const ActualTextMCStackData&>(*entry).previousText;
  else if (entry->tag == kDoNotConvert)
    doNotConvert = static_cast<const DoNotConvertMCStackData&>(*entry).previousValue;
  else if (entry->tag == kConvertInvisible)
    convertInvisibleText = static_cast<const ConvertInvisibleTextMCStackData&>(*entry).previousValue;
}

void MCStack::BMC(const MUZ::ADP::Content::Operator_BMC& op) { BeginTagged(op.tag); }

void MCStack::BeginTagged(const std::string& tag) {
  using namespace MCStackDetail;
  if (tag == kDoNotConvert) {
    Push(kDoNotConvert);
    doNotConvert = true;
  } else if (tag == kConvertInvisible) {
    Push(kConvertInvisible);
    convertInvisibleText = true;
  } else {
    Push(kStub);
  }
}

void MCStack::Begin(const MUZ::COS::Content::Operator& op) {
  if (op.name == "BMC") {
    // Operands other than a single name give an empty tag, which becomes a stub, so the matching
    // EMC still has a record to remove.
    const bool oneName = op.operands.size() == 1 && op.operands[0] &&
                         op.operands[0]->type == MUZ::COS::Object::Type::Name;
    BeginTagged(oneName ? op.operands[0]->text : std::string());
  } else if (op.name == "BDC") {
    // This route tracks only the nesting: the properties are not read, so a replacement text takes
    // effect only through BDC.
    Push(MCStackDetail::kStub);
  }
}

void MCStack::BDC(const MUZ::ADP::Content::Operator_BDC& op) {
  using namespace MCStackDetail;
  if (op.tag == "Span" && op.propertiesName.empty()) {
    auto found = op.properties.find(kActualText);
    // A replacement text that is no text string is dropped, as optional
    // entries of the wrong kind are.
    if (found != op.properties.end() && found->second && !found->second->text.empty() &&
        found->second->type != MUZ::COS::Object::Type::String)
      MUZ::ADP::Warn("marked content /ActualText: no text string, left out");
    else if (found != op.properties.end() && found->second && !found->second->text.empty()) {
      std::u16string text;
      MUZ::COS::TextStringDecode(found->second->text, text, false);
      bool control = false;
      for (char16_t u : text)
        if (u < 0x20 && u != 9)
          control = true;
      // One control unit other than tab rejects the whole text: a line feed (10) in it leads to
      // the stub below, and the replacement text in force stays unchanged.
      if (!control) {
        Push(kActualText);
        actualText = text;
        return;
      }
    }
  }
  Push(kStub);
}

void MCStack::EMC() {
  // Records made by Save must survive a surplus EMC, because Restore needs them. After a Save on
  // an empty stack the depth is 3, so an EMC at 3 entries resets the three values and removes
  // nothing.
  if (entries.empty() || (!savedDepths.empty() && savedDepths.back() == entries.size())) {
    actualText.clear();
    doNotConvert = false;
    convertInvisibleText = false;
    return;
  }
  PopRestoring();
}

void MCStack::Save() {
  using namespace MCStackDetail;
  // One record for each value, counted into the depth: 2 entries become 5, and 5 is saved.
  Push(kActualText);
  Push(kDoNotConvert);
  Push(kConvertInvisible);
  savedDepths.push_back(entries.size());
}

void MCStack::Restore() {
  if (savedDepths.empty())
    WRT_THROW(inconsistency);
  const size_t depth = savedDepths.back();
  savedDepths.pop_back();
  // Records left open since Save are dropped without restoring, since Save's own three hold the
  // values to return to. With a saved depth of 5 and 7 entries, two are dropped here and three
  // undone below, leaving 2.
  while (entries.size() > depth)
    entries.pop_back();
  // The count must match the number of records that Save pushes.
  for (int i = 0; i < 3 && !entries.empty(); ++i)
    PopRestoring();
}

void MCStack::Clear() {
  // Entries and depths are emptied together, since each saved depth is a position in the entries.
  entries.clear();
  savedDepths.clear();
  actualText.clear();
  doNotConvert = false;
  convertInvisibleText = false;
}

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
