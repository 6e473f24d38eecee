/*
 * Checks which names are valid, the reported version, and that a StartedEngine initializes the
 * library for its scope and then puts the earlier state back.
 */
#include "tests/engine/EngineTestSupport.h"

#include "engine/EngineInfo.h"
#include "engine/templates/TableStructure.h"

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

TEST(EngineInfo, NameCheck) {
  // Blanks are refused at either end, the no-break space included, but allowed inside. Control
  // characters are refused; 31 is the last one below the space.
  const struct {
    std::wstring name;
    bool valid;
  } cases[] = {
      {L"Table 1", true},       {L"x", true},         {L"", false},
      {L"a\tb", false},         {L"ab\n", false},     {L"   ", false},
      {L" lead", false},        {L"\u00A0lead", false}, {L"trail\u00A0", false},
      {L"in ner", true},        {std::wstring(1, static_cast<wchar_t>(-5)) + L"x", false},
      {std::wstring(1, static_cast<wchar_t>(31)), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsValidName(c.name), c.valid) << c.name.size();
}

TEST(EngineInfo, VersionAndStartUpState) {
  int major = 0, minor = 0, patch = 0;
  GetVersion(major, minor, patch);
  EXPECT_EQ(major, 10);
  EXPECT_EQ(minor, 0);
  EXPECT_EQ(patch, 12);
  EXPECT_NE(GetLibraryInfo().find("10.0.12"), std::string::npos);
  // Remembered, not assumed false, since something else in the process may have initialized the
  // library.
  const bool before = IsInitialized();
  {
    StartedEngine engine;
    ASSERT_TRUE(engine.ok);
    EXPECT_TRUE(IsInitialized());
  }
  EXPECT_EQ(IsInitialized(), before);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
