// The web page's own markup: the style sheet's rules per font, a text
// token's pieces (class attribute, spans, links, scripts) and the drawing
// calls of the page's shape list.
#include "engine/fonts/FontTrackers.h"
#include "engine/input/Font.h"
#include "engine/options/Options.h"
#include "engine/tokens/Shape.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"
#include "engine/writers/html/PDF2HTML.h"
#include "tests/engine/writers/WebPageMarkupProbe.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/TokenTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>
#include <utility>

namespace Brevanteclor {
namespace WRT {

namespace {

using namespace EngineTest;
using WebShape = ::Brevanteclor::WRT::Shape;

FontID WebFont(FontTrackers& trackers, const std::wstring& name, double size, int32_t color, bool bold = false,
               bool italic = false, bool underline = false) {
  auto font = std::make_shared<Font>();
  Font::Substitute substitute;
  substitute.matchText1[0] = name;
  substitute.bold = bold;
  font->SetSubstitute(substitute);
  font->italic = italic;
  font->underline = underline;
  font->isOutlineFont = true;
  return trackers.GetFontID(font, color, false, size);
}

// A text token of runs of given fonts.
TextToken* WebRuns(const std::vector<std::pair<std::u16string, FontID>>& runs) {
  auto* t = new TextToken(true, 10, 100, 200, 90);
  float x = 10;
  for (const auto& run : runs)
    for (char16_t c : run.first) {
      t->AddCharBack(c, run.second, x, GlyphQuad::FromBox(RectAlt(x, 90, x + 5, 100)), false);
      x += 5;
    }
  t->empty = false;
  t->selected = true;
  return t;
}

TEST(WebPageMarkup, EachFontGetsOneSpanAndOneDivRuleOnce) {
  StartedEngine engine;
  auto trackers = std::make_shared<FontTrackers>();
  const FontID plain = WebFont(*trackers, L"Arial-BoldItalic", 12, 0x102030);
  const FontID flagged = WebFont(*trackers, L"Verdana", 9.5, 0xFF0000, true, true, true);
  Options options;
  WebPageMarkupProbe writer(trackers, options);
  writer.WriteFontStyle(plain);
  writer.WriteFontStyle(plain);
  writer.WriteFontStyle(flagged);
  const std::string a = std::string("cls_00") + std::to_string(plain), b = "cls_00" + std::to_string(flagged);
  // The size a twentieth above the font's (in the two decimals the bodies
  // are written with), the colour as its three bytes from the top down.
  EXPECT_EQ(writer.Text(),
            "span." + a + "{font-family:Arial,serif;font-size:12.05px;color:rgb(16,32,48);font-weight:bold;"
            "font-style:italic;text-decoration: none}\n"
            "div." + a + "{font-family:Arial,serif;font-size:12.05px;color:rgb(16,32,48);font-weight:bold;"
            "font-style:italic;text-decoration: none}\n"
            "span." + b + "{font-family:\"Verdana\",serif;font-size:9.55px;color:rgb(255,0,0);font-weight:bold;"
            "font-style:italic;text-decoration: underline}\n"
            "div." + b + "{font-family:\"Verdana\",serif;font-size:9.55px;color:rgb(255,0,0);font-weight:bold;"
            "font-style:italic;text-decoration: none}\n");
}

// A character whose FontID names no tracker (0 and 1 never do, nor one past
// the list) keeps the page's default look instead of reading a font that is
// not there.
TEST(WebPageMarkup, AFontWithoutATrackerGetsTheDefaultLook) {
  StartedEngine engine;
  Options options;
  WebPageMarkupProbe writer(std::make_shared<FontTrackers>(), options);
  writer.WriteFontStyle(1);
  writer.WriteFontStyle(99);
  std::string want;
  for (const char* id : {"cls_001", "cls_099"})
    for (const char* element : {"span.", "div."})
      want += std::string(element) + id +
              "{font-family:Times,serif;font-size:12.05px;color:rgb(0,0,0);font-weight:normal;"
              "font-style:normal;text-decoration: none}\n";
  EXPECT_EQ(writer.Text(), want);
}

// A known font whose name is empty has no family to write: the rule is
// refused, not written in another font's name.
TEST(WebPageMarkup, AKnownFontWithoutANameIsRefused) {
  StartedEngine engine;
  auto trackers = std::make_shared<FontTrackers>();
  const FontID nameless = WebFont(*trackers, L"", 12, 0);
  ASSERT_TRUE(trackers->Get(nameless));
  Options options;
  WebPageMarkupProbe writer(trackers, options);
  EXPECT_EQ(ThrownCode([&] { writer.WriteFontStyle(nameless); }), "WRT::wrongParam");
}

TEST(WebPageMarkup, PiecesOpenAndCloseTheirSpansByTheirFlags) {
  StartedEngine engine;
  Options options;
  struct Case {
    bool first, openSpan, closeSpan;
    int script;
    const char* written;
  };
  const Case cases[] = {
      {true, true, false, 0, " class=\"cls_007\"><span class=\"cls_007\">a&amp;b</span>"},
      {true, true, true, 1, " class=\"cls_007\"><span class=\"cls_007\"><sup>a&amp;b</sup></span>"},
      {false, true, true, -1, "<span class=\"cls_007\"><sub>a&amp;b</sub></span>"},
      {true, false, true, 0, "a&amp;b"},
      // A close without an open span opens one first: the markup stays balanced.
      {false, false, true, 0, "<span class=\"cls_007\">a&amp;b</span>"},
      {false, false, false, 0, "a&amp;b"},
  };
  for (const Case& c : cases) {
    WebPageMarkupProbe writer(std::make_shared<FontTrackers>(), options);
    writer.WriteText(L"a&amp;b", 7, c.first, c.openSpan, c.closeSpan, c.script);
    EXPECT_EQ(writer.Text(), c.written) << c.first << c.openSpan << c.closeSpan;
  }
  WebPageMarkupProbe writer(std::make_shared<FontTrackers>(), options);
  writer.WriteTextN(L"<x>&yz", 5, 12, false, true, true);
  EXPECT_EQ(writer.Text(), "<span class=\"cls_012\">&lt;x&gt;&amp;y</span>");
  EXPECT_EQ(ThrownCode([&] { writer.WriteText(nullptr, 1, true, true, true, 0); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { writer.WriteTextN(nullptr, 1, 1, true, true, true); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { writer.WriteTextN(L"a", -1, 1, true, true, true); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { writer.WriteMultiFontText(nullptr); }), "WRT::wrongParam");
}

TEST(WebPageMarkup, ATokenIsWrittenRunByRunWithItsLinksAndScripts) {
  StartedEngine engine;
  auto trackers = std::make_shared<FontTrackers>();
  const FontID one = WebFont(*trackers, L"Times-Roman", 10, 0), two = WebFont(*trackers, L"Times-Bold", 10, 0);
  const FontID small = WebFont(*trackers, L"Times-Roman", 6, 0);
  Options options;
  // The rules written on the way are left out of what is compared.
  auto body = [](const std::string& text) {
    return std::regex_replace(text, std::regex("(span|div)\\.cls_[0-9]+\\{[^}]*\\}\n"), "");
  };
  const std::string c1 = "cls_00" + std::to_string(one), c2 = "cls_00" + std::to_string(two),
                    c3 = "cls_00" + std::to_string(small);
  {
    std::unique_ptr<TextToken> t(WebRuns({{u"Hello ", one}, {u"World", two}}));
    WebPageMarkupProbe writer(trackers, options);
    writer.WriteMultiFontText(t.get());
    EXPECT_EQ(body(writer.Text()), " class=\"" + c1 + "\"><span class=\"" + c1 + "\">Hello </span><span class=\"" + c2 +
                                       "\">World</span>");
  }
  {
    // The characters are escaped as XML; an astral character is one.
    std::unique_ptr<TextToken> t(WebRuns({{u"a&\"<\U0001D400", one}}));
    WebPageMarkupProbe writer(trackers, options);
    writer.WriteMultiFontText(t.get());
    EXPECT_EQ(body(writer.Text()), " class=\"" + c1 + "\"><span class=\"" + c1 + "\">a&amp;&quot;&lt;\xF0\x9D\x90\x80</span>");
  }
  {
    // A raised run is a superscript; without ProcessSubSupers it is not.
    std::unique_ptr<TextToken> t(WebRuns({{u"x", one}, {u"2", small}}));
    t->scriptRuns.push_back({1, 1, true});
    WebPageMarkupProbe writer(trackers, options);
    writer.WriteMultiFontText(t.get());
    EXPECT_EQ(body(writer.Text()), " class=\"" + c1 + "\"><span class=\"" + c1 + "\">x</span><span class=\"" + c3 +
                                       "\"><sup>2</sup></span>");
    Options off;
    off.SetProcessSubSupers(false);
    WebPageMarkupProbe plain(trackers, off);
    plain.WriteMultiFontText(t.get());
    EXPECT_EQ(body(plain.Text()).find("<sup>"), std::string::npos);
  }
  {
    // A link inside the first run: its address escaped; a refused address
    // leaves its characters as text.
    std::unique_ptr<TextToken> t(WebRuns({{u"see a.org/?x&y now", one}}));
    t->hyperlinks.push_back({5, 14, L"http://a.org/?x&y"});
    WebPageMarkupProbe writer(trackers, options);
    writer.WriteMultiFontText(t.get());
    EXPECT_EQ(body(writer.Text()), " class=\"" + c1 + "\"><span class=\"" + c1 +
                                       "\">see </span><A HREF=\"http://a.org/?x&amp;y\">a.org/?x&amp;y</A> now");
    t->hyperlinks[0].url = L"javascript:alert(1)";
    WebPageMarkupProbe refused(trackers, options);
    refused.WriteMultiFontText(t.get());
    EXPECT_EQ(body(refused.Text()).find("HREF"), std::string::npos);
    EXPECT_NE(body(refused.Text()).find("a.org/?x&amp;y now"), std::string::npos);
    // Other addresses are written as the document gives them, only escaped;
    // script schemes stay text however they are spelled.
    const std::vector<std::pair<std::wstring, std::string>> addresses = {
        {L"mailto:a@b.c", "mailto:a@b.c"},
        {L"#page2", "#page2"},
        {L"http://a.org/a b\"<\u00e9", "http://a.org/a b&quot;&lt;\xC3\xA9"},
        {L" JavaScript:alert(1)", ""},
        {L"java\tscript:alert(1)", ""},
        {L"vbscript:x", ""},
        {L"DATA:text/html,<b>", ""},
    };
    for (const auto& a : addresses) {
      t->hyperlinks[0].url = a.first;
      WebPageMarkupProbe each(trackers, options);
      each.WriteMultiFontText(t.get());
      const std::string got = body(each.Text());
      if (a.second.empty())
        EXPECT_EQ(got.find("HREF"), std::string::npos) << got;
      else
        EXPECT_NE(got.find("<A HREF=\"" + a.second + "\">a.org/?x&amp;y</A>"), std::string::npos) << got;
    }
  }
  {
    // A token that begins with its link: a blank in its span carries the
    // class attribute, and the rest of the first run is the div's own text;
    // a later run beginning with a link opens no span before it, and the
    // token's closing blank takes the span it closes.
    std::unique_ptr<TextToken> t(WebRuns({{u"a.org x", one}, {u"b.org", two}}));
    t->hyperlinks.push_back({1, 5, L"http://a.org"});
    t->hyperlinks.push_back({8, 12, L"http://b.org"});
    WebPageMarkupProbe writer(trackers, options);
    writer.WriteMultiFontText(t.get());
    EXPECT_EQ(body(writer.Text()), " class=\"" + c1 + "\"><span class=\"" + c1 +
                                       "\"> </span><A HREF=\"http://a.org\">a.org</A> x<A HREF=\"http://b.org\">b.org</A>"
                                       "<span class=\"" + c2 + "\"> </span>");
  }
  {
    // A link ending its run, the token's text going on in the next run: no
    // blank comes between them (a reader would see "a.org ."); a link ending
    // the token keeps its blank at the text's end.
    const auto shown = [](const std::string& markup) {
      std::string text;
      bool tag = false;
      for (char c : markup.substr(markup.find('>') + 1)) {
        if (c == '<' || c == '>')
          tag = c == '<';
        else if (!tag)
          text += c;
      }
      return text;
    };
    std::unique_ptr<TextToken> t(WebRuns({{u"see a.org", one}, {u".", two}}));
    t->hyperlinks.push_back({5, 9, L"http://a.org"});
    WebPageMarkupProbe writer(trackers, options);
    writer.WriteMultiFontText(t.get());
    EXPECT_EQ(shown(body(writer.Text())), "see a.org.") << body(writer.Text());
    EXPECT_NE(body(writer.Text()).find("a.org</A><span class=\"" + c2 + "\">.</span>"), std::string::npos)
        << body(writer.Text());
    std::unique_ptr<TextToken> ending(WebRuns({{u"see ", one}, {u"a.org", two}}));
    ending->hyperlinks.push_back({5, 9, L"http://a.org"});
    WebPageMarkupProbe second(trackers, options);
    second.WriteMultiFontText(ending.get());
    EXPECT_EQ(shown(body(second.Text())), "see a.org ") << body(second.Text());
  }
  {
    // Two links in a later run: every span opened is closed.
    std::unique_ptr<TextToken> t(WebRuns({{u"A ", one}, {u"x a.org y b.org z", two}}));
    t->hyperlinks.push_back({5, 9, L"http://a.org"});
    t->hyperlinks.push_back({13, 17, L"http://b.org"});
    WebPageMarkupProbe writer(trackers, options);
    writer.WriteMultiFontText(t.get());
    const std::string text = body(writer.Text());
    size_t opens = 0, closes = 0;
    for (size_t at = text.find("<span"); at != std::string::npos; at = text.find("<span", at + 1))
      ++opens;
    for (size_t at = text.find("</span>"); at != std::string::npos; at = text.find("</span>", at + 1))
      ++closes;
    EXPECT_EQ(opens, closes) << text;
    EXPECT_NE(text.find("<A HREF=\"http://a.org\">a.org</A>"), std::string::npos) << text;
    EXPECT_NE(text.find("<A HREF=\"http://b.org\">b.org</A>"), std::string::npos) << text;
  }
}

// Shapes in drawing order, in points (the list holds twips).
std::shared_ptr<Tokenizer> WebShapeList(const std::vector<WebShape>& shapes) {
  std::shared_ptr<Tokenizer> tokenizer(TokenTestSupport::MakeTokenizer({}).release());
  for (WebShape s : shapes) {
    s.X1 *= 20;
    s.X2 *= 20;
    s.Y1 *= 20;
    s.Y2 *= 20;
    tokenizer->PushShape(s);
  }
  return tokenizer;
}

WebShape WebLine(int x1, int y1, int x2, int y2, double width, int32_t color = 0) {
  WebShape s;
  s.Kind = WebShape::Line;
  s.X1 = x1;
  s.Y1 = y1;
  s.X2 = x2;
  s.Y2 = y2;
  s.Width = width;
  s.Color = color;
  return s;
}

std::vector<WebShape> WebPolygon(const std::vector<std::pair<int, int>>& points, int32_t color = 0) {
  WebShape head;
  head.Kind = WebShape::Polygon;
  head.Color = static_cast<uint32_t>(points.size());
  std::vector<WebShape> out{head};
  for (size_t i = 0; i < points.size(); ++i) {
    WebShape v;
    v.Kind = i + 1 == points.size() ? WebShape::LastVertex : WebShape::Vertex;
    v.X1 = points[i].first;
    v.Y1 = points[i].second;
    v.Color = color;
    out.push_back(v);
  }
  return out;
}

TEST(WebPageMarkup, ShapesBecomeDrawingCallsInDrawingOrder) {
  StartedEngine engine;
  Options options;
  struct Case {
    const char* what;
    std::vector<WebShape> shapes;
    const char* calls;
  };
  const Case cases[] = {
      {"a thin line along an axis is a bar one point high", {WebLine(100, 200, 300, 200, 0.5)},
       "jg.setColor(\"#000000\");\njg.fillRect(100,200,200,1);\njg.paint();\n"},
      {"a thicker one as high as its stroke rounded up", {WebLine(100, 200, 300, 200, 2.2)},
       "jg.setColor(\"#000000\");\njg.fillRect(100,200,200,3);\njg.paint();\n"},
      {"a slanted line is stroked", {WebLine(0, 0, 50, 40, 1)},
       "jg.setColor(\"#000000\");\njg.setStroke(1.00);\njg.drawLine(0,0,50,40);\njg.paint();\n"},
      {"a line before the page's edge starts on it", {WebLine(-30, -20, 50, 40, 1, 0xFF)},
       "jg.setColor(\"#ff0000\");\njg.setStroke(1.00);\njg.drawLine(0,0,50,40);\njg.paint();\n"},
      {"an upright rectangle, both edges included", WebPolygon({{10, 10}, {20, 10}, {20, 30}, {10, 30}}, 0x00FF00),
       "jg.setColor(\"#00ff00\");\njg.fillRect(10,10,11,21);\njg.paint();\n"},
      {"a triangle", WebPolygon({{0, 0}, {10, 0}, {5, 10}}, 0xFF0000),
       "jg.setColor(\"#0000ff\");\njg.fillPolygon(new Array(0,10,5),new Array(0,0,10));\njg.paint();\n"},
      {"a point in the middle of an edge makes no rectangle",
       WebPolygon({{10, 10}, {15, 10}, {20, 10}, {20, 30}, {15, 20}, {10, 30}}),
       "jg.setColor(\"#000000\");\njg.fillPolygon(new Array(10,15,20,20,15,10),new Array(10,10,10,30,20,30));\n"
       "jg.paint();\n"},
      {"polygon vertices are not moved onto the page", WebPolygon({{-10, -10}, {10, 0}, {5, 10}}),
       "jg.setColor(\"#000000\");\njg.fillPolygon(new Array(-10,10,5),new Array(-10,0,10));\njg.paint();\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto tokenizer = WebShapeList(c.shapes);
    WebPageMarkupProbe writer(std::make_shared<FontTrackers>(), options);
    ASSERT_TRUE(writer.DrawShapes(tokenizer));
    EXPECT_EQ(writer.Text(), std::string("<script type=\"text/javascript\">\n<!--\nvar jg=new jsGraphics();\n") +
                                 c.calls + "\n//-->\n</script>\n");
    // The list is used up.
    EXPECT_FALSE(tokenizer->HasShapes());
  }
  // Several shapes come in the order they were drawn.
  std::vector<WebShape> both = WebPolygon({{0, 0}, {10, 0}, {5, 10}});
  both.insert(both.begin(), WebLine(0, 0, 50, 40, 1));
  WebPageMarkupProbe writer(std::make_shared<FontTrackers>(), options);
  ASSERT_TRUE(writer.DrawShapes(WebShapeList(both)));
  EXPECT_LT(writer.Text().find("drawLine"), writer.Text().find("fillPolygon"));
  // Nothing at all for an empty list.
  WebPageMarkupProbe empty(std::make_shared<FontTrackers>(), options);
  EXPECT_FALSE(empty.DrawShapes(WebShapeList({})));
  EXPECT_EQ(empty.Text(), "");
  // Vertices outside any polygon, which the drawing device never makes, are
  // passed over without reading or writing anywhere.
  const std::vector<WebShape> stray = WebPolygon({{1, 1}, {2, 2}});
  std::vector<WebShape> odd{stray[1], stray[2], WebLine(0, 0, 50, 40, 1)};
  WebPageMarkupProbe tolerant(std::make_shared<FontTrackers>(), options);
  ASSERT_TRUE(tolerant.DrawShapes(WebShapeList(odd)));
  EXPECT_EQ(tolerant.Text(), "<script type=\"text/javascript\">\n<!--\nvar jg=new jsGraphics();\n"
                             "jg.setColor(\"#000000\");\njg.setStroke(1.00);\njg.drawLine(0,0,50,40);\njg.paint();\n"
                             "\n//-->\n</script>\n");
  // A head announcing no vertex, then one: the count does not match.
  std::vector<WebShape> none = WebPolygon({{1, 1}});
  none[0].Color = 0;
  WebPageMarkupProbe unannounced(std::make_shared<FontTrackers>(), options);
  EXPECT_EQ(ThrownCode([&] { unannounced.DrawShapes(WebShapeList(none)); }), "WRT::inconsistency");
  // A polygon whose last vertex comes after another count than announced.
  std::vector<WebShape> bad = WebPolygon({{0, 0}, {10, 0}, {5, 10}});
  bad[0].Color = 4;
  WebPageMarkupProbe failing(std::make_shared<FontTrackers>(), options);
  EXPECT_EQ(ThrownCode([&] { failing.DrawShapes(WebShapeList(bad)); }), "WRT::inconsistency");
  // No tokenizer has no shape list to walk.
  EXPECT_EQ(ThrownCode([&] { failing.DrawShapes(nullptr); }), "WRT::notInitialized");
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
