/*
 * Checks the mapping from error numbers to names, and that a raised error carries its code and
 * argument.
 */
#include "pdf/ErrorNames.h"
#include "pdf/Raise.h"

#include <gtest/gtest.h>

using namespace Brevanteclor;

namespace {

TEST(MuzErrorNames, TableAndRaise) {
  EXPECT_STREQ(MUZ::GetErrorName(0u), "");
  EXPECT_STREQ(MUZ::GetErrorName(1u), "MUZ::ERR_UNKNOWN");
  EXPECT_STREQ(MUZ::GetErrorName(19u), "MUZ::ERR_PDF_SYNTAX");
  EXPECT_STREQ(MUZ::GetErrorName(26u), "MUZ::ERR_PDF_WRONG_PASSWORD");
  EXPECT_STREQ(MUZ::GetErrorName(43u), "MUZ::ERR_MM_GENERAL_FAILURE");
  EXPECT_STREQ(MUZ::GetErrorName(45u), "MUZ::ERR_FORM_NO_DATA");
  // Past 45 the name is an empty string, not null.
  EXPECT_STREQ(MUZ::GetErrorName(46u), "");
  EXPECT_STREQ(MUZ::GetErrorName(1000u), "");
  // Catches gaps between the samples above; rfind from 0 matches only a prefix.
  for (unsigned c = 1; c <= 45; ++c) {
    EXPECT_EQ(std::string(MUZ::GetErrorName(c)).rfind("MUZ::ERR_", 0), 0u) << c;
  }

  try {
    MUZ_THROW(ERR_PDF_WRONG_PASSWORD, 7);
    // Without this, a missing throw would pass unnoticed.
    FAIL();
  } catch (const KOB::Errors& e) {
    EXPECT_TRUE(e.IsLastError(MUZ::ERR_PDF_WRONG_PASSWORD));
    EXPECT_FALSE(e.IsLastError(MUZ::ERR_PDF_SYNTAX));
    // The integer 7 comes back as wide text.
    EXPECT_EQ(e.back().GetData1(), L"7");
  }
}

} // namespace
