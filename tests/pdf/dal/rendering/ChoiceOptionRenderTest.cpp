// One entry of a combo box's drop-down or of a list box drawn alone: the
// widget's background, the blue highlight only for the current selection
// when asked, the entry's text at the left, and the errors of a bad call.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/dal/forms/ComboBox.h"
#include "pdf/dal/forms/ListBox.h"

#include <functional>
#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

const uint32_t kEntryWidth = 100, kEntryHeight = 20;

// RGB rows top-down.
struct Entry {
  std::vector<uint8_t> rgb = std::vector<uint8_t>(kEntryWidth * kEntryHeight * 3, 0);
  const uint8_t* At(uint32_t x, uint32_t y) const { return &rgb[(y * kEntryWidth + x) * 3]; }
  bool IsColour(uint32_t x, uint32_t y, int r, int g, int b) const {
    const uint8_t* p = At(x, y);
    return std::abs(p[0] - r) <= 3 && std::abs(p[1] - g) <= 3 && std::abs(p[2] - b) <= 3;
  }
  // Dark pixels (text) in the columns [x1, x2).
  int DarkIn(uint32_t x1, uint32_t x2) const {
    int n = 0;
    for (uint32_t y = 0; y < kEntryHeight; ++y)
      for (uint32_t x = x1; x < x2; ++x)
        n += At(x, y)[0] < 160 && At(x, y)[1] < 160 && At(x, y)[2] < 160;
    return n;
  }
};

typedef std::function<void(size_t, bool, Entry&)> EntryDrawer;

TEST(ChoiceOptionRendering, TheCurrentEntryAloneIsHighlightedAndTextSitsAtTheLeft) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] >>");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  DAL::Core::AutoLock lock(document->GetCore());
  const DAL::Core::Ptr core = document->GetCore();
  const auto page = document->GetPage(1)->GetDictionary();
  const DAL::FormField::Options options = {{L"a", L"Alpha", true}, {L"b", L"Beta", true}, {L"c", L"Gamma", true}};
  const auto combo = std::make_shared<DAL::ComboBox>(core, page, u"c", RectAltUS(10, 10, 110, 30));
  combo->SetOptions(options);
  DAL::ComboBox::Selection current;
  current.kind = 1;
  current.index = 1;
  combo->SetSelection(current);
  const auto list = std::make_shared<DAL::ListBox>(core, page, u"l", RectAltUS(10, 50, 110, 70));
  list->SetOptions(options);
  list->SetSelection({0, 2});
  const RectAltUS area(0, 0, kEntryWidth, kEntryHeight);
  const EntryDrawer comboEntry = [&](size_t index, bool selected, Entry& entry) {
    combo->RenderOption(index, selected, entry.rgb.data(), kEntryWidth, kEntryHeight, DAL::ColorSpaceSRGB, {1, 1, 1},
                        false, kEntryWidth * 3, area, {});
  };
  const EntryDrawer listEntry = [&](size_t index, bool selected, Entry& entry) {
    list->RenderOption(index, selected, entry.rgb.data(), kEntryWidth, kEntryHeight, DAL::ColorSpaceSRGB, {1, 1, 1},
                       false, kEntryWidth * 3, area, {});
  };
  const struct Case {
    const char* name;
    const EntryDrawer* draw;
    size_t index;
    bool selected;
    bool highlighted;
  } cases[] = {{"combo, current, asked", &comboEntry, 1, true, true},
               {"combo, current, not asked", &comboEntry, 1, false, false},
               {"combo, another, asked", &comboEntry, 0, true, false},
               {"list, selected first", &listEntry, 0, true, true},
               {"list, selected last", &listEntry, 2, true, true},
               {"list, not selected", &listEntry, 1, true, false},
               {"list, selected, not asked", &listEntry, 2, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Entry entry;
    (*c.draw)(c.index, c.selected, entry);
    // The right end holds no text: highlight or the white background.
    if (c.highlighted)
      EXPECT_TRUE(entry.IsColour(95, 10, 153, 217, 232));
    else
      EXPECT_TRUE(entry.IsColour(95, 10, 255, 255, 255));
    EXPECT_GT(entry.DarkIn(0, 50), 5) << "the text at the left";
    EXPECT_EQ(entry.DarkIn(60, kEntryWidth), 0) << "nothing drawn right of a short text";
  }

  Entry entry;
  EXPECT_EQ(AdpTestSupport::CodeOf([&] { comboEntry(3, true, entry); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(AdpTestSupport::CodeOf([&] { listEntry(3, false, entry); }), "MUZ::ERR_WRONG_PARAM");
  // The refused index is named in the error as decimal text.
  for (const size_t index : {size_t(3), size_t(12)}) {
    std::wstring named;
    try {
      listEntry(index, false, entry);
    } catch (const KOB::Errors& errors) {
      ASSERT_FALSE(errors.empty());
      named = errors.back().GetData(0);
    }
    EXPECT_EQ(named, std::to_wstring(index));
  }
  // Without the interactive form there are no resources to draw from.
  auto catalog = core->GetCatalog();
  const auto form = catalog->AcroForm;
  catalog->AcroForm = ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm>();
  EXPECT_EQ(AdpTestSupport::CodeOf([&] { listEntry(0, false, entry); }), "MUZ::ERR_MM_GENERAL_FAILURE");
  catalog->AcroForm = form;
  EXPECT_EQ(AdpTestSupport::CodeOf([&] { listEntry(0, false, entry); }), "");
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
