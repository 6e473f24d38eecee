// The profile holder's remembered comparison: asked once per other profile,
// asked again for another, forgotten with the held profile.
#include "pdf/dal/color/ProfileHolder.h"

#include <gtest/gtest.h>
#include <lcms2.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

TEST(DalProfileHolder, RemembersOneComparisonUntilTheProfileChanges) {
  DAL::ProfileHolder held(cmsCreate_sRGBProfile());
  DAL::ProfileHolder first(cmsCreate_sRGBProfile());
  DAL::ProfileHolder second(cmsCreateLab4Profile(nullptr));
  int asked = 0;
  void* lastFrom = nullptr;
  void* lastTo = nullptr;
  const auto compare = [&](void* from, void* to) {
    ++asked;
    lastFrom = from;
    lastTo = to;
    return to == first.Get();
  };
  EXPECT_TRUE(held.SameColoursAs(first.Get(), compare));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(lastFrom, held.Get());
  EXPECT_EQ(lastTo, first.Get());
  EXPECT_TRUE(held.SameColoursAs(first.Get(), compare));
  EXPECT_EQ(asked, 1);
  // Another profile is compared anew, and its answer is its own.
  EXPECT_FALSE(held.SameColoursAs(second.Get(), compare));
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(held.SameColoursAs(first.Get(), compare));
  EXPECT_EQ(asked, 3);
  // A new held profile forgets what the old one was found to be.
  held.Reset(cmsCreateLab4Profile(nullptr));
  const auto never = [&](void* from, void*) {
    ++asked;
    lastFrom = from;
    return false;
  };
  EXPECT_FALSE(held.SameColoursAs(first.Get(), never));
  EXPECT_EQ(asked, 4);
  EXPECT_EQ(lastFrom, held.Get());
  // An empty holder is compared as it is (the comparison decides).
  DAL::ProfileHolder empty;
  EXPECT_FALSE(empty.SameColoursAs(first.Get(), never));
  EXPECT_EQ(lastFrom, nullptr);
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
