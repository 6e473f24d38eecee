// The JBIG2 adapter's encoding steps: run in the order the filter calls them
// their output decodes back to the rows, the page information carries the
// resolutions given, each step checks the state and the values it is given,
// and the filter's short-data rules (length check first, then whole rows).
#include "pdf/cos/filter/Jbig2Stream.h"
#include "common/Errors.h"
#include "pdf/cos/filter/JBIG2.h"
#include "tests/pdf/cos/file/DocumentTestSupport.h"
#include "tests/pdf/cos/filter/StreamedJbig2.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace Jbig2StreamTestDetail {

using COS::Filter::Jbig2Stream;
using DocumentTestSupport::CodeOf;
namespace Filter = COS::Filter;

typedef DocumentTestSupport::LibraryTest Jbig2StreamTest;

uint32_t Jbig2StreamUInt32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

TEST_F(Jbig2StreamTest, EncodingStepsMakeAPageThatDecodesBack) {
  // 10 x 3 pixels, two bytes a row, padding bits white (1) as decoding gives them.
  const std::string rows = std::string("\x0F\x3F\xAA\x7F\xF0\xFF", 6);
  const std::string none;
  Jbig2Stream codec(rows, none);
  codec.CompressStart();
  codec.SetWidth(10);
  codec.SetHeight(3);
  codec.SetDpmX(3800);
  codec.SetDpmY(2000);
  codec.SetInversion(true);
  codec.Compress();
  codec.CompressEnd();
  codec.Export();
  const std::string page = codec.GetOutput();
  codec.DocumentEnd();
  // The page information segment comes first: width, height, resolutions.
  ASSERT_GT(page.size(), 11u + 16u);
  EXPECT_EQ(page[4] & 0x3F, 48);
  EXPECT_EQ(Jbig2StreamUInt32(page, 11), 10u);
  EXPECT_EQ(Jbig2StreamUInt32(page, 15), 3u);
  EXPECT_EQ(Jbig2StreamUInt32(page, 19), 3800u);
  EXPECT_EQ(Jbig2StreamUInt32(page, 23), 2000u);
  std::string decoded = page;
  Filter::JBIG2DecodeWithGlobals(decoded, std::string());
  EXPECT_EQ(decoded, rows);

  // The filter itself records 3,800 dots per metre both ways.
  std::string filtered = rows;
  Brevanteclor::MUZ::COS::ObjectPtr jbig2Parms;
  Filter::JBIG2Encode(filtered, jbig2Parms, 10, 3, 1);
  EXPECT_EQ(Jbig2StreamUInt32(filtered, 19), 3800u);
  EXPECT_EQ(Jbig2StreamUInt32(filtered, 23), 3800u);
}

TEST_F(Jbig2StreamTest, AGenericRegionOfUnknownLengthEndsAtItsMarker) {
  // 10 x 3 pixels, two bytes a row, padding bits white (1) as decoding gives them.
  const std::string rows = std::string("\x0F\x3F\xAA\x7F\xF0\xFF", 6);
  std::string page = rows;
  Brevanteclor::MUZ::COS::ObjectPtr jbig2Parms;
  Filter::JBIG2Encode(page, jbig2Parms, 10, 3, 1);
  // The region's length becomes "unknown" (all ones) and its data is ended
  // by the end marker and the row count instead, as some encoders write it.
  for (bool striped : {false, true}) {
    SCOPED_TRACE(striped ? "striped" : "whole");
    std::string changed;
    bool found = false;
    for (size_t at = 0; at + 11 <= page.size();) {
      const uint8_t flags = static_cast<uint8_t>(page[at + 4]);
      const size_t lengthAt = at + 5 + 1 + ((flags & 0x40) ? 4 : 1);
      ASSERT_LE(lengthAt + 4, page.size());
      const uint32_t length = Jbig2StreamUInt32(page, lengthAt);
      const size_t end = lengthAt + 4 + length;
      ASSERT_LE(end, page.size());
      if ((flags & 0x3F) == 48 && striped) {
        // A page of unknown height, striped: its rows come as the stripes end.
        std::string info = page.substr(at, end - at);
        const size_t data = lengthAt + 4 - at;
        info.replace(data + 4, 4, std::string(4, '\xFF'));
        info.replace(data + 17, 2, std::string("\x80\x03", 2));
        changed += info;
      } else if ((flags & 0x3F) == 38 || (flags & 0x3F) == 39) {
        found = true;
        changed += page.substr(at, lengthAt - at) + std::string(4, '\xFF') + page.substr(lengthAt + 4, length);
        if (changed.compare(changed.size() - 2, 2, "\xFF\xAC") != 0)
          changed += "\xFF\xAC";
        changed += std::string("\x00\x00\x00\x03", 4);
        if (striped) // end of stripe: its last row is row 2
          changed += std::string("\x00\x00\x00\x09\x32\x00\x01\x00\x00\x00\x04\x00\x00\x00\x02", 15);
      } else {
        changed += page.substr(at, end - at);
      }
      at = end;
    }
    ASSERT_TRUE(found);
    Filter::JBIG2DecodeWithGlobals(changed, std::string());
    EXPECT_EQ(changed, rows);
  }
}

TEST_F(Jbig2StreamTest, AStreamedRegionHoldsTheRowsItsCountGives) {
  // 10 x 5 pixels, two bytes a row, padding bits white (1) as decoding gives them.
  const std::string rows = std::string("\x0F\x3F\xAA\x7F\xF0\xFF\x81\x7F\x3C\xFF", 10);
  using StreamedJbig2Support::Layout;
  auto layout = [](bool heightKnown, uint32_t stripe, uint32_t statedRows, uint8_t combination, uint32_t maxStripe) {
    Layout l;
    l.heightKnown = heightKnown;
    l.stripe = stripe;
    l.statedRows = statedRows;
    l.combination = combination;
    l.maxStripe = maxStripe;
    return l;
  };
  const struct {
    const char* name;
    Layout layout;
    const char* code;
  } cases[] = {
      {"stripes state their rows", layout(false, 2, 0, 0, 0), ""},
      {"stripes state more rows than the stripe", layout(false, 2, 0xFFFF, 4, 0), ""},
      {"stripes state an unknown height", layout(false, 2, 0xFFFFFFFFu, 4, 0), ""},
      {"a region states more rows than the page", layout(true, 5, 0xFFFF, 0, 0), ""},
      {"a page of known height in one region", layout(true, 5, 0, 0, 0), ""},
      // What the data gives is still held to the stripe the page announced.
      {"regions hold more rows than a stripe", layout(false, 2, 0xFFFF, 4, 1), "MUZ::ERR_PDF_STREAM_CORRUPTED"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string data = StreamedJbig2Support::StreamedJbig2(rows, 10, 5, c.layout);
    const std::string stored = data;
    EXPECT_EQ(CodeOf([&] { Filter::JBIG2DecodeWithGlobals(data, std::string()); }), c.code);
    EXPECT_EQ(data, *c.code ? stored : rows);
  }
}

TEST_F(Jbig2StreamTest, RegionsAfterOneOfUnknownLengthAreChecked) {
  // A region wider than its page after a stripe of unknown length: the
  // geometry check goes past the first region by its end marker.
  const std::string rows = std::string("\x0F\x3F\xAA\x7F", 4);
  StreamedJbig2Support::Layout layout;
  layout.stripe = 2;
  std::string data = StreamedJbig2Support::StreamedJbig2(rows, 10, 2, layout);
  const std::string endOfPage = StreamedJbig2Support::Segment(3, 49, std::string());
  data.resize(data.size() - endOfPage.size());
  const std::string wide = StreamedJbig2Support::BigEndian32(1000000) + StreamedJbig2Support::BigEndian32(1) +
                           std::string(8, '\0') + std::string(1, '\0') +
                           StreamedJbig2Support::CodedBand(rows, 10, 0, 1);
  data += StreamedJbig2Support::Segment(3, 38, wide) + StreamedJbig2Support::Segment(4, 49, std::string());
  EXPECT_EQ(CodeOf([&] { Filter::JBIG2DecodeWithGlobals(data, std::string()); }), "MUZ::ERR_PDF_STREAM_CORRUPTED");
}

TEST_F(Jbig2StreamTest, StepsCheckStateAndValues) {
  const std::string rows(6, '\xFF');
  const std::string none;
  const std::string inconsistency = "MUZ::ERR_INCONSISTENCY";
  {
    Jbig2Stream codec(rows, none);
    const std::function<void()> steps[] = {[&] { codec.SetWidth(1); }, [&] { codec.SetHeight(1); },
                                           [&] { codec.SetDpmX(1); },  [&] { codec.SetDpmY(1); },
                                           [&] { codec.Compress(); },  [&] { codec.CompressEnd(); },
                                           [&] { codec.Export(); },    [&] { codec.DocumentEnd(); }};
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
      EXPECT_EQ(CodeOf(steps[i]), inconsistency) << "step " << i;
    }
    codec.CompressStart();
    EXPECT_EQ(CodeOf([&] { codec.CompressStart(); }), inconsistency);
    EXPECT_EQ(CodeOf([&] { codec.Compress(); }), inconsistency); // no size yet
    for (const auto& zero :
         {std::function<void()>([&] { codec.SetWidth(0); }), std::function<void()>([&] { codec.SetHeight(0); })}) {
      try {
        zero();
        ADD_FAILURE() << "a zero size was taken";
      } catch (const KOB::Errors& errors) {
        EXPECT_EQ(errors.back().GetCode(), "MUZ::ERR_WRONG_PARAM");
        EXPECT_EQ(errors.back().GetData1(), L"0");
      }
    }
    codec.CompressEnd();
    // Nothing was compressed: nothing to export.
    EXPECT_EQ(CodeOf([&] { codec.Export(); }), inconsistency);
  }
  // 10 x 3 at 1 bit needs 30 bits: 3 bytes fail the length check, 4 pass it
  // and then run out at the third row.
  struct Case {
    size_t bytes;
    uint32_t width;
    const char* code;
  };
  const Case cases[] = {{6, 10, ""},
                        {3, 10, "MUZ::ERR_PDF_OBJECT_DAMAGED"},
                        {4, 10, "MUZ::ERR_WRONG_PARAM"},
                        {6, 0, "MUZ::ERR_WRONG_PARAM"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::string data(c.bytes, '\x55');
    const std::string before = data;
    Brevanteclor::MUZ::COS::ObjectPtr jbig2Parms;
    EXPECT_EQ(CodeOf([&] { Filter::JBIG2Encode(data, jbig2Parms, c.width, 3, 1); }), c.code);
    if (*c.code) {
      EXPECT_EQ(data, before);
    }
  }
}

} // namespace Jbig2StreamTestDetail
} // namespace MUZ
} // namespace Brevanteclor
