// One entry of a combo box's drop-down or of a list box drawn alone: the
// widget's background, the blue highlight only for the current selection
// when asked, the entry's text at the left, and the errors of a bad call;
// and a list box drawn showing its value or its default value.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/dal/forms/ComboBox.h"
#include "pdf/dal/forms/ListBox.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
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

// The value and the default value are drawn from streams of the call's own:
// each highlights its own line, and the widget's stream stays as it was.
TEST(ChoiceOptionRendering, AListBoxDrawsItsValueOrItsDefaultWithoutTouchingItsStream) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [20 0 R] /DA (/Helv 0 Tf 0 g) /DR << /Font << /Helv 5 "
           "0 R >> >> >> >>");
  b.Add(2, "<< /Type /Pages /Kids [10 0 R] /Count 1 >>");
  b.Add(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  b.Add(10, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [20 0 R] >>");
  b.Add(20, "<< /FT /Ch /T (l) /Opt [(a) (b) (c)] /V (a) /DV (c) /DA (/Helv 12 Tf 0 g) /Type /Annot /Subtype /Widget "
            "/Rect [0 0 120 60] /P 10 0 R /AP << /N 30 0 R >> >>");
  b.Add(30, "<< /BBox [0 0 120 60] /Resources << >> /Length 3 >>stream\nq Q\nendstream");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  DAL::Core::AutoLock lock(document->GetCore());
  const auto fields = document->GetPage(1)->EnumerateFormFields();
  ASSERT_EQ(fields.size(), 1u);
  const auto list = std::dynamic_pointer_cast<DAL::ListBox>(fields[0]);
  ASSERT_TRUE(list);
  const uint32_t w = 120, h = 60;
  const RectAltUS rect(0, 0, w, h);
  // The rows of the drawing that hold the highlight.
  const auto highlighted = [&](bool byDefault) {
    std::vector<uint8_t> rgb(w * h * 3, 0);
    DAL::Rendering::Renderer renderer(rgb.data(), w, h, DAL::ColorSpaceSRGB, {1, 1, 1}, false, w * 3, rect);
    if (byDefault)
      EXPECT_TRUE(list->RenderDefaultValue(renderer, DAL::FormField::Normal, rect, KOB::RightAnglesDegs()));
    else
      EXPECT_TRUE(list->RenderValue(renderer, DAL::FormField::Normal, rect, KOB::RightAnglesDegs()));
    std::set<uint32_t> rows;
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < w; ++x) {
        // The highlight is the one blue-tinted colour of the drawing.
        const uint8_t* p = &rgb[(y * w + x) * 3];
        if (p[2] > p[0] + 40)
          rows.insert(y);
      }
    return rows;
  };
  const std::set<uint32_t> value = highlighted(false), byDefault = highlighted(true);
  EXPECT_GE(value.size(), 5u);
  EXPECT_GE(byDefault.size(), 5u);
  std::vector<uint32_t> shared;
  std::set_intersection(value.begin(), value.end(), byDefault.begin(), byDefault.end(), std::back_inserter(shared));
  EXPECT_TRUE(shared.empty()) << "option a and option c are different lines";
  EXPECT_EQ(list->GetAppStm(DAL::FormField::Normal)->GetData(), "q Q");
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
