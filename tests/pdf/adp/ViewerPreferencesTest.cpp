// The viewer preferences: defaults, names read into enumerations, values
// refused leniently (kept as read), the page range rules and the copy count.
#include "pdf/adp/Dictionary_ViewerPreferences.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

#include <type_traits>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ViewerPreferencesTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
typedef ADP::Dictionary_ViewerPreferences Prefs;

TEST(ViewerPreferences, ReadsNamesFlagsAndNumbers) {
  std::unique_ptr<ADP::Document> doc = DocumentWith({{5, "true"}});
  Prefs empty(*doc, Parse("<< >>"));
  EXPECT_EQ(Prefs::Boundary::CropBox, empty.ViewArea);
  EXPECT_EQ(Prefs::PickTrayByPDFSize::Unspecified, empty.PickTrayByPDFSize);
  EXPECT_EQ(1, empty.NumCopies);
  EXPECT_EQ("<< >>", Text(empty.SaveSerialize()));

  Prefs all(*doc, Parse("<< /HideToolbar true /FitWindow 5 0 R /NonFullScreenPageMode /UseOC /Direction /R2L "
                        "/ViewArea /ArtBox /ViewClip /mediabox /PrintArea (MediaBox) /PrintScaling /None "
                        "/Duplex /DuplexFlipLongEdge /PickTrayByPDFSize false /PrintPageRange [1 3 5 6 9] "
                        "/NumCopies 3 /Enforce [/PrintScaling] >>"));
  EXPECT_TRUE(all.HideToolbar);
  EXPECT_TRUE(all.FitWindow);
  EXPECT_FALSE(all.HideMenubar);
  EXPECT_EQ(Prefs::NonFullScreenPageMode::UseOC, all.NonFullScreenPageMode);
  EXPECT_EQ(Prefs::Direction::R2L, all.Direction);
  EXPECT_EQ(Prefs::Boundary::ArtBox, all.ViewArea);
  EXPECT_EQ(Prefs::Boundary::CropBox, all.ViewClip);  // names are case-sensitive
  EXPECT_EQ(Prefs::Boundary::CropBox, all.PrintArea); // a string is no name
  EXPECT_EQ(Prefs::PrintScaling::None, all.PrintScaling);
  EXPECT_EQ(Prefs::Duplex::DuplexFlipLongEdge, all.Duplex);
  EXPECT_EQ(Prefs::PickTrayByPDFSize::False, all.PickTrayByPDFSize);
  EXPECT_EQ((std::vector<uint32_t>{1, 3, 5, 6}), all.PrintPageRange);
  EXPECT_EQ(3, all.NumCopies);

  // Changed: defaults left out; refused values as read at their key's place,
  // unknown keys after the modelled ones.
  all.HideToolbar = false;
  all.Direction = Prefs::Direction::L2R;
  all.PickTrayByPDFSize = Prefs::PickTrayByPDFSize::True;
  EXPECT_EQ("<< /FitWindow 5 0 R /NonFullScreenPageMode /UseOC /ViewArea /ArtBox /ViewClip /mediabox /PrintArea "
            "(MediaBox) /PrintScaling /None /Duplex /DuplexFlipLongEdge /PickTrayByPDFSize true /PrintPageRange [1 3 5 "
            "6 9] /NumCopies 3 /Enforce [/PrintScaling] >>",
            Text(all.SaveSerialize()));
}

TEST(ViewerPreferences, PageRangeAndCopiesRules) {
  std::unique_ptr<ADP::Document> doc = DocumentWith({});
  struct Case {
    const char* value;
    std::vector<uint32_t> range;
  };
  const Case ranges[] = {
      {"[1 2]", {1, 2}}, {"[1 2 3]", {1, 2}}, {"[1 -2]", {}}, {"[1 2 /x 4]", {1, 2}}, {"5", {}}, {"[]", {}},
  };
  for (const Case& c : ranges) {
    Prefs prefs(*doc, Parse(std::string("<< /PrintPageRange ") + c.value + " >>"));
    EXPECT_EQ(c.range, prefs.PrintPageRange) << c.value;
  }
  // The range is of the class's own list type; a list set by the program is
  // written in its order.
  static_assert(std::is_same_v<decltype(Prefs::PrintPageRange), struct Prefs::PrintPageRange>);
  static_assert(std::is_base_of_v<std::vector<uint32_t>, struct Prefs::PrintPageRange>);
  Prefs ranged;
  ranged.PrintPageRange = std::vector<uint32_t>{7, 9, 2, 3};
  EXPECT_EQ("<< /PrintPageRange [7 9 2 3] >>", Text(ranged.SaveSerialize()));
  for (int copies : {0, 1, 2, 5, 6, -3}) {
    Prefs prefs(*doc, Parse("<< /NumCopies " + std::to_string(copies) + " >>"));
    EXPECT_EQ(copies >= 2 && copies <= 5 ? copies : 1, prefs.NumCopies) << copies;
  }
  Prefs fresh;
  fresh.NumCopies = 9;
  fresh.ViewArea = Prefs::Boundary::MediaBox;
  fresh.Duplex = Prefs::Duplex::Simplex;
  EXPECT_EQ("<< /ViewArea /MediaBox /Duplex /Simplex >>", Text(fresh.SaveSerialize()));
}

} // namespace ViewerPreferencesTestDetail
} // namespace MUZ
} // namespace Brevanteclor
