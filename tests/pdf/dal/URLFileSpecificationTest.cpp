// URL file-specification strings: escaping of unsafe bytes, decoding of
// escapes once, and decoding that never changes the host.
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "pdf/dal/URLFileSpecification.h"

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocumentTestSupport;

// Escapes are two lowercase hex digits per UTF-8 byte, so é (U+00E9) becomes the two escapes
// %c3%a9. The percent sign is escaped too; otherwise decoding would take a literal one for the
// start of an escape.
TEST(DalURLString, EncodingEscapesUnsafeBytesOnly) {
  const struct {
    std::wstring uri;
    const char* encoded;
  } cases[] = {
      {L"http://a.example/x?y=1&z=2", "http://a.example/x?y=1&z=2"},
      {L"mailto:someone@example.org", "mailto:someone@example.org"},
      {L"a+b_c-d.e/f:g?h=i&j", "a+b_c-d.e/f:g?h=i&j"},
      {L"ABCXYZabcxyz0189", "ABCXYZabcxyz0189"},
      {L"a b", "a%20b"},
      {L"~", "%7e"},
      {L"%", "%25"},
      {L"\t", "%09"},
      {L"#*<>[\\]^`\"{|}", "%23%2a%3c%3e%5b%5c%5d%5e%60%22%7b%7c%7d"},
      {L"caf\u00e9", "caf%c3%a9"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DAL::URI2FileSpecificationStringURL(c.uri), c.encoded);
}

// One pass only: %2541 gives %41, not A. After the host, %2F becomes a slash and %00 ends the
// result. Inside the host, which the double slash opens even without a scheme, %61 still turns
// into a letter, while an escaped delimiter, space or zero byte stays as written.
TEST(DalURLString, DecodingTable) {
  const struct {
    const char* text;
    std::wstring uri;
  } cases[] = {
      {"%41", L"A"},
      {"a%20b", L"a b"},
      {"%2541", L"%41"},
      {"caf%C3%A9", L"caf\u00e9"},
      {"abc%00def", L"abc"},
      {"http://example.org/a%20b", L"http://example.org/a b"},
      // In the host, escapes of delimiters stay escaped: the host is the one written.
      {"http://good.example%2F@evil.example/", L"http://good.example%2F@evil.example/"},
      {"http://good.example%40evil.example/", L"http://good.example%40evil.example/"},
      {"http://good.example%3A80/", L"http://good.example%3A80/"},
      {"http://good.example%00.evil.example/p", L"http://good.example%00.evil.example/p"},
      {"http://ex%61mple.org/%2F", L"http://example.org//"},
      {"//host%20name/x", L"//host%20name/x"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DAL::FileSpecificationStringURL2URI(c.text), c.uri) << c.text;
}

TEST(DalURLString, MalformedEscapesNameTheirPlace) {
  EXPECT_EQ(CodeOf([] { DAL::FileSpecificationStringURL2URI("ab%4"); }), "MUZ::ERR_PDF_SYNTAX");
  // The percent sign's offset, counted from zero: a is 0, b is 1.
  EXPECT_EQ(DataOf([] { DAL::FileSpecificationStringURL2URI("ab%4"); }, 2), "2");
  EXPECT_EQ(DataOf([] { DAL::FileSpecificationStringURL2URI("ab%"); }, 1), "ab%");
  try {
    DAL::FileSpecificationStringURL2URI("x%g1");
    FAIL() << "accepted %g1";
  } catch (const KOB::Errors& errors) {
    // Stops here on any other count, since errors[1] is read below.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(std::string(errors[0].GetCode()), "KOB::wrongFormat");
    EXPECT_EQ(CodeOf(errors), "MUZ::ERR_PDF_SYNTAX");
    // Two characters that are not hex are reported themselves, whereas an escape cut short reports
    // the whole text.
    EXPECT_EQ(errors[1].GetData1(), L"g1");
  }
  // A sign is no hex digit, though number parsers such as strtol accept one.
  EXPECT_EQ(CodeOf([] { DAL::FileSpecificationStringURL2URI("%+1"); }), "MUZ::ERR_PDF_SYNTAX");
}

TEST(DalURLString, RoundTripKeepsEveryUri) {
  // No sample holds U+0000, which would end the decoded text, or a host character that needs
  // escaping, which would come back still escaped.
  const std::wstring uris[] = {L"http://example.org/a b/c%d?e=f#g", L"file:///tmp/\u00fcber \u4e2d.pdf",
                               L"ftp://user@host:21/~x/[y]", L"", L"\u0001\u007f"};
  for (const std::wstring& uri : uris)
    EXPECT_EQ(DAL::FileSpecificationStringURL2URI(DAL::URI2FileSpecificationStringURL(uri)), uri);
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
