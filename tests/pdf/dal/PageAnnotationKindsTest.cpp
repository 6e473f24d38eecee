// Annotation kinds made from the page (sticky notes, stamps, file
// attachments, text markup over the text under a rectangle), replies of each
// kind, link actions, destinations and highlight modes, and deleting XObjects
// with what their forms use.
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "pdf/adp/Array2.h"
#include "pdf/adp/Date.h"
#include "pdf/adp/TextString.h"
#include "pdf/cos/Document.h"
#include "pdf/adp/Destination.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_EmbeddedFileStreams.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Stream_File.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/Stream_XObject_Image.h"
#include "pdf/adp/Stream_XObject_PostScript.h"
#include "pdf/dal/annotations/AnnotationHelpers.h"
#include "pdf/dal/Destination.h"
#include "pdf/dal/URIAction.h"
#include "pdf/dal/annotations/AnnotationUtilities.h"
#include "pdf/dal/annotations/Caret.h"
#include "pdf/dal/annotations/FileAttachment.h"
#include "pdf/dal/annotations/Highlight.h"
#include "pdf/dal/annotations/Line.h"
#include "pdf/dal/annotations/Link.h"
#include "pdf/dal/annotations/Popup.h"
#include "pdf/dal/annotations/Squiggly.h"
#include "pdf/dal/annotations/Stamp.h"
#include "pdf/dal/annotations/StickyNote.h"
#include "pdf/dal/annotations/StrikeOut.h"
#include "pdf/dal/annotations/Underline.h"

#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <functional>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocumentTestSupport;
typedef KOB::Point<UserSpace> Pt;

// A link over the given quadrilaterals, made the way the page makes one:
// a bare dictionary on the page, filled by the link's creating constructor.
DAL::Link::Ptr LinkOver(const DAL::Page::Ptr& page, const std::vector<Pt>& points,
                        const std::shared_ptr<DAL::Action>& action) {
  return std::make_shared<DAL::Link>(page->GetCore(), page->AddRootAnnotDictionary(), page->GetDictionary(), points,
                                     action, nullptr, L"");
}

// One page of text in Helvetica 20: "Marked text" on the baseline y 150
// from x 20, "Second line" on y 100, and the same word turned by 90 degrees.
std::string TextPage() {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Contents 4 0 R /Resources << /Font << /F1 5 0 R "
           ">> >> >>");
  const std::string text =
      "BT /F1 20 Tf 20 150 Td (Marked text) Tj 0 -50 Td (Second line) Tj ET BT /F1 20 Tf 0 1 -1 0 300 50 Tm (Up) Tj "
      "ET";
  b.Add(4, "<< /Length " + std::to_string(text.size()) + " >>stream\n" + text + "\nendstream");
  b.Add(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  return b.Build();
}

// A rectangle as given, not normalised.
RectAltUS Raw(double x1, double y1, double x2, double y2) {
  RectAltUS r;
  r.x1 = x1;
  r.y1 = y1;
  r.x2 = x2;
  r.y2 = y2;
  return r;
}

size_t AnnotCount(const DAL::Page& page) {
  const auto& annots = page.GetDictionary()->Annots;
  return annots.IsEmpty() ? 0 : annots->size();
}

RectAltUS QuadBox(const std::vector<Pt>& points, size_t first) {
  RectAltUS box(points[first].x, points[first].y, points[first].x, points[first].y);
  for (size_t i = first; i < first + 4; ++i) {
    box.x1 = std::min(box.x1, points[i].x);
    box.y1 = std::min(box.y1, points[i].y);
    box.x2 = std::max(box.x2, points[i].x);
    box.y2 = std::max(box.y2, points[i].y);
  }
  return box;
}

std::vector<Pt> Quads(const DAL::Page& page, const RectAltUS& rect, bool fit) {
  std::vector<Pt> points;
  page.GetAnnotQuadPoints(rect, fit, points);
  return points;
}

TEST(PageTextQuads, QuadrilateralsFollowTheTextUnderTheRectangle) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(TextPage(), path);
  DAL::Core::AutoLock lock(document->GetCore());
  const DAL::Page::Ptr page = document->GetPage(1);

  // Without fit: the rectangle, from its lower-left corner counter-clockwise.
  const std::vector<Pt> plain = Quads(*page, RectAltUS(30, 140, 90, 160), false);
  ASSERT_EQ(plain.size(), 4u);
  EXPECT_EQ(plain[0].x, 30);
  EXPECT_EQ(plain[0].y, 140);
  EXPECT_EQ(plain[1].x, 90);
  EXPECT_EQ(plain[2].y, 160);
  EXPECT_EQ(plain[3].x, 30);

  // Across the middle of the first line: one quadrilateral covering the
  // touched characters whole, at the full character height, on that line only.
  const std::vector<Pt> line = Quads(*page, RectAltUS(40, 152, 100, 156), true);
  ASSERT_EQ(line.size(), 4u);
  const RectAltUS box = QuadBox(line, 0);
  EXPECT_LE(box.x1, 40);
  EXPECT_GT(box.x1, 25);
  EXPECT_GE(box.x2, 100);
  EXPECT_LT(box.x2, 135);
  EXPECT_LT(box.y1, 150); // the descent
  EXPECT_GT(box.y2, 162); // the ascent
  EXPECT_LT(box.y2, 175);
  EXPECT_EQ(line[0].x, box.x1); // baseline start first
  EXPECT_EQ(line[0].y, box.y1);

  // Two lines: two quadrilaterals, top line first (content order).
  const std::vector<Pt> two = Quads(*page, RectAltUS(25, 105, 60, 155), true);
  ASSERT_EQ(two.size(), 8u);
  EXPECT_GT(QuadBox(two, 0).y1, QuadBox(two, 4).y2 - 1);

  // Text turned by 90 degrees starts at the lower-right corner.
  const std::vector<Pt> up = Quads(*page, RectAltUS(270, 45, 310, 80), true);
  ASSERT_EQ(up.size(), 4u);
  const RectAltUS upBox = QuadBox(up, 0);
  EXPECT_EQ(up[0].x, upBox.x2);
  EXPECT_EQ(up[0].y, upBox.y1);

  // Empty space: the rectangle itself; an inverted rectangle fails.
  const std::vector<Pt> empty = Quads(*page, RectAltUS(200, 200, 250, 250), true);
  ASSERT_EQ(empty.size(), 4u);
  EXPECT_EQ(empty[0].x, 200);
  EXPECT_EQ(empty[2].y, 250);
  EXPECT_EQ(CodeOf([&] { Quads(*page, Raw(50, 50, 40, 60), true); }), "MUZ::ERR_WRONG_PARAM");
}

// Text in each of the four directions: "Flat" at 0, "Up" turned by 90
// degrees, "Down" by 180 and "Side" by 270, apart from each other, and,
// when asked, a word scaled past the range of a double.
std::string TurnedTextPage(bool huge = false) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Contents 4 0 R /Resources << /Font << /F1 5 0 R "
           ">> >> >>");
  const std::string big = "1" + std::string(200, '0') + ".0";
  const std::string flat = "BT /F1 20 Tf 20 20 Td (Flat) Tj ET "
                           "BT /F1 20 Tf 0 1 -1 0 300 50 Tm (Up) Tj ET "
                           "BT /F1 20 Tf -1 0 0 -1 200 280 Tm (Down) Tj ET "
                           "BT /F1 20 Tf 0 -1 1 0 100 250 Tm (Side) Tj ET";
  const std::string text = huge ? flat + " BT /F1 " + big + " Tf " + big + " 0 0 " + big + " 350 250 Tm (Big) Tj ET"
                                : flat;
  b.Add(4, "<< /Length " + std::to_string(text.size()) + " >>stream\n" + text + "\nendstream");
  b.Add(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  return b.Build();
}

// Point 1 starts the baseline and the points go counter-clockwise in the
// text's own frame, whichever way the text is turned; the directions come
// out in the order 0, 90, 180, 270.
TEST(PageTextQuads, EachDirectionStartsAtItsBaselineAndTheyComeInOrder) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(TurnedTextPage(true), path);
  DAL::Core::AutoLock lock(document->GetCore());
  const DAL::Page::Ptr page = document->GetPage(1);
  struct Case {
    const char* name;
    RectAltUS rect;
    // Which corners points 1 and 3 are: true for the high bound.
    bool x1High, y1High;
  };
  const Case cases[] = {
      {"0", RectAltUS(15, 15, 60, 35), false, false},
      {"90", RectAltUS(270, 45, 310, 80), true, false},
      {"180", RectAltUS(150, 262, 205, 275), true, true},
      {"270", RectAltUS(90, 200, 125, 245), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Pt> q = Quads(*page, c.rect, true);
    ASSERT_EQ(q.size(), 4u);
    const RectAltUS box = QuadBox(q, 0);
    EXPECT_FALSE(box.x1 == c.rect.x1 && box.y1 == c.rect.y1 && box.x2 == c.rect.x2 && box.y2 == c.rect.y2);
    EXPECT_EQ(q[0].x, c.x1High ? box.x2 : box.x1);
    EXPECT_EQ(q[0].y, c.y1High ? box.y2 : box.y1);
    EXPECT_EQ(q[2].x, c.x1High ? box.x1 : box.x2);
    EXPECT_EQ(q[2].y, c.y1High ? box.y1 : box.y2);
  }
  // One drag over all four: flat, then up, down and sideways, whatever the
  // content order; the word scaled past a double's range is left out, and
  // no point is infinite.
  const std::vector<Pt> all = Quads(*page, RectAltUS(0, 0, 400, 300), true);
  ASSERT_EQ(all.size(), 16u);
  for (const Pt& p : all)
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(cases[i].name);
    const RectAltUS want = QuadBox(Quads(*page, cases[i].rect, true), 0);
    const RectAltUS got = QuadBox(all, 4 * i);
    EXPECT_EQ(got.x1, want.x1);
    EXPECT_EQ(got.y1, want.y1);
    EXPECT_EQ(got.x2, want.x2);
    EXPECT_EQ(got.y2, want.y2);
  }
}

// In token mode the run is cut at the rectangle's sides along the text,
// never across it: y for turned text, x for flat text.
TEST(PageTextQuads, TokensAreCutAlongTheirRunOnly) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(TurnedTextPage(), path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  const DAL::Page::Ptr page = document->GetPage(1);
  struct Case {
    const char* name;
    RectAltUS whole, cut;
    bool alongX;
  };
  const Case cases[] = {
      {"0", RectAltUS(0, 0, 100, 60), RectAltUS(30, 25, 40, 27), true},
      {"90", RectAltUS(250, 30, 350, 120), RectAltUS(290, 55, 292, 65), false},
      {"180", RectAltUS(130, 255, 250, 299), RectAltUS(170, 268, 180, 270), true},
      {"270", RectAltUS(80, 180, 130, 255), RectAltUS(105, 220, 107, 230), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Pt> whole = Quads(*page, c.whole, true), cut = Quads(*page, c.cut, true);
    ASSERT_EQ(whole.size(), 4u);
    ASSERT_EQ(cut.size(), 4u);
    const RectAltUS w = QuadBox(whole, 0), k = QuadBox(cut, 0);
    if (c.alongX) {
      EXPECT_EQ(k.x1, c.cut.x1);
      EXPECT_EQ(k.x2, c.cut.x2);
      EXPECT_EQ(k.y1, w.y1);
      EXPECT_EQ(k.y2, w.y2);
    } else {
      EXPECT_EQ(k.y1, c.cut.y1);
      EXPECT_EQ(k.y2, c.cut.y2);
      EXPECT_EQ(k.x1, w.x1);
      EXPECT_EQ(k.x2, w.x2);
    }
  }
}

// A rectangle that only touches text at an edge takes none of it: the
// rectangle itself comes back, in both modes.
TEST(PageTextQuads, TouchingAnEdgeTakesNothing) {
  for (size_t steps : {size_t(10), size_t(0)}) {
    SCOPED_TRACE(steps ? "blocks" : "tokens");
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(TurnedTextPage(), path, steps);
    DAL::Core::AutoLock lock(document->GetCore());
    const DAL::Page::Ptr page = document->GetPage(1);
    const RectAltUS box = QuadBox(Quads(*page, RectAltUS(0, 0, 100, 60), true), 0);
    const double midY = (box.y1 + box.y2) / 2, midX = (box.x1 + box.x2) / 2;
    const RectAltUS touching[] = {
        RectAltUS(box.x2, midY - 1, box.x2 + 5, midY + 1), RectAltUS(box.x1 - 5, midY - 1, box.x1, midY + 1),
        RectAltUS(midX - 1, box.y2, midX + 1, box.y2 + 5), RectAltUS(midX - 1, box.y1 - 5, midX + 1, box.y1)};
    for (const RectAltUS& r : touching) {
      const std::vector<Pt> q = Quads(*page, r, true);
      ASSERT_EQ(q.size(), 4u);
      EXPECT_EQ(q[0].x, r.x1);
      EXPECT_EQ(q[0].y, r.y1);
      EXPECT_EQ(q[2].x, r.x2);
      EXPECT_EQ(q[2].y, r.y2);
    }
  }
}

// A drag over a dense page: thousands of characters on many lines join into
// one quadrilateral per line, blanks at the line ends left out.
TEST(PageTextQuads, ADensePageJoinsLineByLine) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] /Contents 4 0 R /Resources << /Font << /F1 5 0 R "
           ">> >> >>");
  std::string text = "BT /F1 4 Tf 4.5 TL 10 780 Td";
  for (int line = 0; line < 150; ++line)
    text += " ( " + std::string(120, 'x') + " x x ) '";
  text += " ET";
  b.Add(4, "<< /Length " + std::to_string(text.size()) + " >>stream\n" + text + "\nendstream");
  b.Add(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  DAL::Core::AutoLock lock(document->GetCore());
  const std::vector<Pt> points = Quads(*document->GetPage(1), RectAltUS(0, 0, 600, 800), true);
  ASSERT_EQ(points.size(), 150u * 4);
  const RectAltUS first = QuadBox(points, 0);
  // The leading blank is not covered: the run starts at the first x.
  EXPECT_GT(first.x1, 12);
  EXPECT_LT(first.x1, 13.5);
  // The blanks between the last words are.
  EXPECT_GT(first.x2, 10 + 2.4 * 124);
}

TEST(PageAnnotationKinds, EachKindIsMadeWholeOrNotAtAll) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(TextPage(), path);
  DAL::Core::AutoLock lock(document->GetCore());
  const DAL::Page::Ptr page = document->GetPage(1);

  const DAL::StickyNote::Ptr note = page->AddRootStickyNote(RectAltUS(10, 10, 30, 30), L"note");
  ASSERT_TRUE(note);
  EXPECT_EQ(DAL::AnnotationHelpers::AnnotSubtypeName(note->GetDictionary()), "Text");
  EXPECT_EQ(note->GetDictionary()->F, 24);
  EXPECT_EQ(note->GetName(), L"note");
  EXPECT_EQ(note->GetOpacity(), 1.0);

  const DAL::Stamp::Ptr stamp = page->AddRootStamp(RectAltUS(40, 10, 90, 30), "SBApproved", L"");
  ASSERT_TRUE(stamp);
  EXPECT_EQ(stamp->GetDictionary()->stamp.Name, "SBApproved");
  EXPECT_EQ(stamp->GetName().size(), 36u);

  const std::string attached = WorkDir("kinds") + "/notes.txt";
  WriteFile(attached, "attached bytes");
  const DAL::FileAttachment::Ptr file =
      page->AddRootFileAttachment(RectAltUS(100, 10, 120, 30), std::wstring(attached.begin(), attached.end()), L"the notes", L"");
  ASSERT_TRUE(file);
  const auto& spec = file->GetDictionary()->fileAttachment.FS;
  ASSERT_FALSE(spec.IsEmpty());
  EXPECT_TRUE(spec.IsIndirect());
  EXPECT_EQ(spec->F, "notes.txt");
  EXPECT_EQ(spec->Desc.text, u"the notes");
  ASSERT_FALSE(spec->EF.IsEmpty());
  EXPECT_EQ(spec->EF->F->GetData(), "attached bytes");

  const DAL::Highlight::Ptr highlight = page->AddRootHighlight(RectAltUS(40, 152, 100, 156), true, L"");
  ASSERT_TRUE(highlight);
  EXPECT_GT(highlight->GetRect().y2, 160); // grown to the text
  EXPECT_FALSE(highlight->GetDictionary()->AP.IsEmpty());
  EXPECT_TRUE(page->AddRootUnderline(RectAltUS(40, 152, 100, 156), true, L""));
  const DAL::Squiggly::Ptr squiggly = page->AddRootSquiggly(RectAltUS(25, 105, 60, 108), true, L"");
  ASSERT_TRUE(squiggly);
  EXPECT_EQ(squiggly->GetQuadPoints().size(), 4u);
  const DAL::StrikeOut::Ptr strike = page->AddRootStrikeOut(RectAltUS(25, 105, 60, 108), false, L"");
  ASSERT_TRUE(strike);
  EXPECT_EQ(strike->GetRect().y2, 108);
  EXPECT_EQ(AnnotCount(*page), 7u);

  // Refusals leave /Annots as it was: a used name (as datum), a flat or
  // inverted rectangle, an empty path (before the name is looked at), a
  // file that cannot be read.
  const size_t before = AnnotCount(*page);
  EXPECT_EQ(CodeOf([&] { page->AddRootStickyNote(RectAltUS(10, 10, 30, 30), L"note"); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(DataOf([&] { page->AddRootStamp(RectAltUS(10, 10, 30, 30), "Draft", L"note"); }, 1), "note");
  EXPECT_EQ(CodeOf([&] { page->AddRootStamp(RectAltUS(10, 10, 10, 30), "Draft", L""); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { page->AddRootHighlight(Raw(10, 30, 20, 10), true, L""); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { page->AddRootFileAttachment(RectAltUS(10, 10, 30, 30), L"", L"", L"note"); }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_NE(CodeOf([&] { page->AddRootFileAttachment(RectAltUS(10, 10, 30, 30), L"/nonexistent/x", L"", L""); }),
            "");
  EXPECT_EQ(AnnotCount(*page), before);

  // The page lists them again as the objects of their kinds.
  int notes = 0, stamps = 0, files = 0;
  for (const DAL::Annotation::Ptr& a : page->GetRootAnnotations()) {
    notes += std::dynamic_pointer_cast<DAL::StickyNote>(a) ? 1 : 0;
    stamps += std::dynamic_pointer_cast<DAL::Stamp>(a) ? 1 : 0;
    files += std::dynamic_pointer_cast<DAL::FileAttachment>(a) ? 1 : 0;
  }
  EXPECT_EQ(notes, 1);
  EXPECT_EQ(stamps, 1);
  EXPECT_EQ(files, 1);

  const std::string out = WorkDir("kinds") + "/saved.pdf";
  document->GetCore()->GetDocument().SetFullSave();
  document->SaveTo(FileStream(out, true), nullptr);
  std::string output;
  EXPECT_TRUE(QpdfCheck(out, &output)) << output;
}

TEST(PageAnnotationKinds, RepliesOfEachKindLinkToTheirParent) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(TextPage(), path);
  DAL::Core::AutoLock lock(document->GetCore());
  const DAL::Page::Ptr page = document->GetPage(1);
  const DAL::StickyNote::Ptr root = page->AddRootStickyNote(RectAltUS(10, 10, 30, 30), L"root");
  root->AddMarkupPopup();

  const DAL::StickyNote::Ptr reply = root->AddReplyStickyNote(RectAltUS(10, 40, 30, 60), L"reply");
  EXPECT_EQ(reply->GetDictionary()->markup.IRT, root->GetDictionary());
  EXPECT_EQ(reply->GetDictionary()->markup.RT, ADP::Dictionary_Annotation::Markup::RT::R);
  const DAL::StickyNote::Ptr nested = reply->AddReplyStickyNote(RectAltUS(10, 70, 30, 90), L"");
  EXPECT_EQ(nested->GetDictionary()->markup.IRT, reply->GetDictionary());
  const std::vector<DAL::Annotation::Ptr> replies = root->GetReplies();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(*replies[0], *reply);

  // One of each further kind, all replies of the root, of their own classes.
  const DAL::Highlight::Ptr highlight = root->AddReplyHighlight(RectAltUS(40, 152, 100, 156), true, L"");
  const DAL::Stamp::Ptr stamp = root->AddReplyStamp(RectAltUS(40, 10, 90, 30), "Approved", L"");
  const DAL::Caret::Ptr caret = root->AddReplyCaret(RectAltUS(100, 10, 110, 20), true, L"");
  const DAL::Line::Ptr line = root->AddReplyLine(RectAltUS(120, 10, 140, 20), L"");
  const DAL::StrikeOut::Ptr strike = root->AddReplyStrikeOut(RectAltUS(25, 105, 60, 108), true, L"");
  for (const DAL::Annotation* made :
       std::vector<const DAL::Annotation*>{highlight.get(), stamp.get(), caret.get(), line.get(), strike.get()}) {
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsReply());
  }
  EXPECT_EQ(root->GetReplies().size(), 6u);

  // A pop-up takes no replies; a used name adds nothing.
  const size_t before = AnnotCount(*page);
  const DAL::Annotation::Ptr popup =
      DAL::Annotation::Create(document->GetCore(), page->GetDictionary(), root->GetDictionary()->markup.Popup);
  EXPECT_EQ(CodeOf([&] { popup->AddReplyStickyNote(RectAltUS(0, 0, 5, 5), L""); }),
            "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(CodeOf([&] { root->AddReplySquare(RectAltUS(0, 0, 5, 5), L"reply"); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(AnnotCount(*page), before);
}

TEST(PageAnnotationKinds, TextMarkupOverABareRectangleKeepsWhiteColourAndDrawsInItsOwn) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(TextPage(), path);
  DAL::Core::AutoLock lock(document->GetCore());
  const DAL::Page::Ptr page = document->GetPage(1);
  const RectAltUS dragged(20, 30, 60, 40);
  struct Row {
    std::function<DAL::Annotation::Ptr()> add;
    double opacity;
    const char* paint; // the colour operator of the normal appearance
  };
  const Row rows[] = {
      {[&] { return page->AddRootHighlight(dragged, false, L""); }, 0.2, "1 1 0 rg"},
      {[&] { return page->AddRootUnderline(dragged, false, L""); }, 0.8, "0 0 1 RG"},
      {[&] { return page->AddRootSquiggly(dragged, false, L""); }, 0.8, "1 0 0 RG"},
      {[&] { return page->AddRootStrikeOut(dragged, false, L""); }, 0.8, "0 G"},
  };
  for (const Row& row : rows) {
    const DAL::Annotation::Ptr made = row.add();
    ASSERT_TRUE(made);
    SCOPED_TRACE(made->GetDictionary()->textMarkup.QuadPoints.size());
    const RectAltUS box = made->GetRect();
    EXPECT_EQ(std::vector<double>({box.x1, box.y1, box.x2, box.y2}), std::vector<double>({20, 30, 60, 40}));
    // The corners in the order 4, 3, 1, 2 of the quadrilateral received.
    EXPECT_EQ(made->GetDictionary()->textMarkup.QuadPoints, std::vector<double>({20, 40, 60, 40, 20, 30, 60, 30}));
    EXPECT_EQ(made->GetDictionary()->markup.CA, row.opacity);
    EXPECT_EQ(made->GetColor(), DAL::Annotation::ColorRGB(255, 255, 255));
    const auto form = made->GetAppStmADP(DAL::Annotation::N);
    ASSERT_FALSE(form.IsEmpty());
    EXPECT_NE(form->GetData().find(row.paint), std::string::npos) << form->GetData();
  }
}

TEST(PageAnnotationKinds, LinkActionsDestinationsModesAndQuadPoints) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(TextPage(), path);
  DAL::Core::AutoLock lock(document->GetCore());
  const DAL::Page::Ptr page = document->GetPage(1);
  const DAL::Link::Ptr link = LinkOver(page, {Pt(10, 10), Pt(50, 10), Pt(50, 30), Pt(10, 30)},
                                       std::make_shared<DAL::URIAction>("https://example.org/a", false));
  ASSERT_TRUE(link);

  const DAL::Action::Ptr action = link->GetAction();
  ASSERT_TRUE(action);
  ASSERT_TRUE(std::dynamic_pointer_cast<DAL::URIAction>(action));
  EXPECT_EQ(std::dynamic_pointer_cast<DAL::URIAction>(action)->GetURI(), "https://example.org/a");
  EXPECT_FALSE(link->GetDestination());

  // A destination replaces the action, an action the destination; empty
  // pointers remove only their own key.
  link->SetDestination(std::make_shared<DAL::Destination>(page, true));
  EXPECT_FALSE(link->GetAction());
  ASSERT_TRUE(link->GetDestination());
  EXPECT_EQ(link->GetDestination()->GetPageNo(), 1u);
  link->SetAction(std::make_shared<DAL::URIAction>("https://example.org/b", false));
  EXPECT_FALSE(link->GetDestination());
  EXPECT_TRUE(link->GetDictionary()->link.Dest_Destination.IsEmpty());
  link->SetDestination(nullptr);
  EXPECT_TRUE(link->GetAction());
  link->SetAction(nullptr);
  EXPECT_FALSE(link->GetAction());
  EXPECT_FALSE(link->GetDestination());

  typedef enum ADP::Dictionary_Annotation::Link::H H;
  EXPECT_EQ(link->GetHighlightMode(), H::I);
  link->SetHighlightMode(H::O);
  EXPECT_EQ(link->GetHighlightMode(), H::O);
  link->SetHighlightMode(H::I); // stored as 1, which the file leaves out
  EXPECT_EQ(link->GetHighlightMode(), H::I);
  link->SetHighlightMode(H::P);
  EXPECT_EQ(link->GetHighlightMode(), H::P);

  // Points inside keep Rect; points outside grow it; the old appearance goes.
  DAL::AnnotationPtrADP dictionary = link->GetDictionary();
  dictionary->AP.New();
  link->SetQuadPoints({Pt(12, 12), Pt(40, 12), Pt(40, 28), Pt(12, 28)});
  EXPECT_EQ(link->GetRect().x2, 50);
  EXPECT_TRUE(link->GetDictionary()->AP.IsEmpty());
  EXPECT_EQ(link->GetQuadPoints()[1].x, 40);
  link->SetQuadPoints({Pt(5, 5), Pt(80, 5), Pt(80, 40), Pt(5, 40)});
  EXPECT_EQ(link->GetRect().x1, 5);
  EXPECT_EQ(link->GetRect().y2, 40);
  EXPECT_EQ(CodeOf([&] { link->SetQuadPoints({Pt(1, 1), Pt(2, 2)}); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { link->SetQuadPoints({Pt(1, 1), Pt(2, 2), Pt(NAN, 3), Pt(1, 3)}); }), "MUZ::ERR_WRONG_PARAM");

  const std::string out = WorkDir("kinds") + "/link.pdf";
  document->GetCore()->GetDocument().SetFullSave();
  document->SaveTo(FileStream(out, true), nullptr);
  std::string output;
  EXPECT_TRUE(QpdfCheck(out, &output)) << output;
  std::string json;
  ASSERT_EQ(AdpTestSupport::Run("qpdf --json '" + out + "'", &json), 0);
  EXPECT_NE(json.find("\"/H\": \"/P\""), std::string::npos);
}

// Links read from a file: both A and Dest, quad points outside the
// rectangle, a count of numbers that makes no quadrilaterals, none at all.
TEST(PageAnnotationKinds, LinksReadFromAFileKeepToTheirKeys) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [10 0 R 11 0 R 12 0 R 13 0 R] >>");
  b.Add(10, "<< /Type /Annot /Subtype /Link /Rect [0 0 20 20] /A << /S /URI /URI (http://a/) >> "
            "/Dest [3 0 R /Fit] /H /O >>");
  b.Add(11, "<< /Type /Annot /Subtype /Link /Rect [10 10 20 30] >>");
  b.Add(12, "<< /Type /Annot /Subtype /Link /Rect [0 0 20 20] /QuadPoints [0 0 20 0 20 20 0 20 1 1 2 2] >>");
  b.Add(13, "<< /Type /Annot /Subtype /Link /Rect [0 0 20 20] /QuadPoints [0 0 30 0 30 20 0 20] >>");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  DAL::Core::AutoLock lock(document->GetCore());
  const DAL::Page::Ptr page = document->GetPage(1);
  std::vector<DAL::Link::Ptr> links;
  for (const auto& annotation : page->GetRootAnnotations())
    links.push_back(std::dynamic_pointer_cast<DAL::Link>(annotation));
  ASSERT_EQ(links.size(), 4u);
  for (const auto& link : links)
    ASSERT_TRUE(link);
  DAL::Date date;
  std::wstring text;

  // Both keys: the action counts, the destination is none; clearing that
  // none changes nothing; without the action the destination shows.
  ASSERT_TRUE(links[0]->GetAction());
  EXPECT_FALSE(links[0]->GetDestination());
  links[0]->SetDestination(nullptr);
  EXPECT_FALSE(links[0]->GetDictionary()->link.Dest_Destination.IsEmpty());
  EXPECT_FALSE(HasModificationDate(*links[0], date, text));
  links[0]->SetAction(nullptr);
  EXPECT_TRUE(links[0]->GetDestination());
  EXPECT_TRUE(HasModificationDate(*links[0], date, text));
  // The action handed back is written again and stamped; an action removes
  // every form of Dest, a destination removes A.
  links[0]->SetAction(std::make_shared<DAL::URIAction>("http://b/", false));
  EXPECT_TRUE(links[0]->GetDictionary()->link.Dest_Destination.IsEmpty());
  DAL::AnnotationPtrADP stamped = links[0]->GetDictionary();
  stamped->M_TextString = ADP::Memory::SwapablePtr<ADP::TextString>();
  stamped->M_Date = ADP::Memory::SwapablePtr<ADP::Date>();
  links[0]->SetAction(links[0]->GetAction());
  EXPECT_TRUE(HasModificationDate(*links[0], date, text));
  EXPECT_FALSE(links[0]->GetDictionary()->link.A.IsEmpty());
  // Named destinations: a name as a name, an empty name as a string.
  const auto core = document->GetCore();
  links[0]->SetDestination(std::make_shared<DAL::Destination>(core, false, "chapter", true));
  EXPECT_TRUE(links[0]->GetDictionary()->link.A.IsEmpty());
  EXPECT_FALSE(links[0]->GetDictionary()->link.Dest_Name.IsEmpty());
  EXPECT_TRUE(links[0]->GetDictionary()->link.Dest_ByteString.IsEmpty());
  links[0]->SetDestination(std::make_shared<DAL::Destination>(core, false, "chapter", false));
  EXPECT_TRUE(links[0]->GetDictionary()->link.Dest_Name.IsEmpty());
  EXPECT_FALSE(links[0]->GetDictionary()->link.Dest_ByteString.IsEmpty());
  // The stored mode compares; setting it again stamps nothing.
  stamped->M_TextString = ADP::Memory::SwapablePtr<ADP::TextString>();
  stamped->M_Date = ADP::Memory::SwapablePtr<ADP::Date>();
  links[0]->SetHighlightMode(ADP::Dictionary_Annotation::Link::H::O);
  EXPECT_FALSE(HasModificationDate(*links[0], date, text));

  // No QuadPoints: the corners of Rect counter-clockwise; setting those
  // corners changes nothing.
  typedef std::vector<std::pair<double, double>> Points;
  auto pointsOf = [](const std::vector<Pt>& points) {
    Points out;
    for (const Pt& p : points)
      out.emplace_back(p.x, p.y);
    return out;
  };
  EXPECT_EQ(pointsOf(links[1]->GetQuadPoints()), (Points{{10, 10}, {20, 10}, {20, 30}, {10, 30}}));
  links[1]->SetQuadPoints({Pt(10, 10), Pt(20, 10), Pt(20, 30), Pt(10, 30)});
  EXPECT_TRUE(links[1]->GetDictionary()->link.QuadPoints.empty());
  EXPECT_FALSE(HasModificationDate(*links[1], date, text));
  // One point outside: Rect becomes the points' box, shrinking other sides.
  links[1]->SetQuadPoints({Pt(12, 12), Pt(25, 12), Pt(25, 14), Pt(12, 14)});
  const RectAltUS moved = links[1]->GetRect();
  EXPECT_EQ(std::vector<double>({moved.x1, moved.y1, moved.x2, moved.y2}), std::vector<double>({12, 12, 25, 14}));
  // Twelve numbers: refused by both, nothing changed.
  for (const auto& call : std::vector<std::function<void()>>{
           [&] { links[2]->GetQuadPoints(); },
           [&] { links[2]->SetQuadPoints({Pt(1, 1), Pt(2, 1), Pt(2, 2), Pt(1, 2)}); }}) {
    EXPECT_EQ(CodeOf(call), "MUZ::ERR_PDF_STRUCTURE");
    EXPECT_EQ(DataOf(call, 1), "12");
  }
  EXPECT_EQ(links[2]->GetDictionary()->link.QuadPoints.size(), 12u);
  // A stored point outside Rect: the corners of Rect instead.
  EXPECT_EQ(pointsOf(links[3]->GetQuadPoints()), (Points{{0, 0}, {20, 0}, {20, 20}, {0, 20}}));

  // New links: whole quadrilaterals only, and one of action and destination.
  const auto five = std::vector<Pt>{Pt(1, 1), Pt(2, 1), Pt(2, 2), Pt(1, 2), Pt(3, 3)};
  const auto uri = std::make_shared<DAL::URIAction>("http://c/", false);
  EXPECT_EQ(DataOf([&] { LinkOver(page, five, uri); }, 1), "5");
  // A coordinate that is no number is never written: refused with the count.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const auto notANumber = std::vector<Pt>{Pt(1, 1), Pt(nan, 1), Pt(2, 2), Pt(1, 2)};
  EXPECT_EQ(CodeOf([&] { LinkOver(page, notANumber, uri); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(DataOf([&] { LinkOver(page, notANumber, uri); }, 1), "4");
  EXPECT_EQ(DataOf([&] { links[1]->SetQuadPoints(notANumber); }, 1), "4");
  const auto made = LinkOver(page, {Pt(5, 6), Pt(40, 6), Pt(40, 16), Pt(5, 16)}, uri);
  ASSERT_TRUE(made);
  const RectAltUS box = made->GetRect();
  EXPECT_EQ(std::vector<double>({box.x1, box.y1, box.x2, box.y2}), std::vector<double>({5, 6, 40, 16}));

  // URI actions from dictionaries of another kind are refused.
  ADP::Memory::SwapablePtr<ADP::Dictionary_Action> goTo;
  goTo.New();
  goTo->S = ADP::Dictionary_Action::S::GoTo;
  EXPECT_EQ(CodeOf([&] { DAL::URIAction(goTo, core); }), "MUZ::ERR_INCONSISTENCY");
}

// Forms: 10 uses image 20 and form 11; 11 uses image 21 and itself; 12 is
// shared with nothing and has no resources. Image 22 is listed twice.
TEST(DeleteXObjects, FormsGoAfterWhatTheyUseAndEachObjectOnce) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << /XObject << /A 10 0 R /B 12 0 R "
           "/C 22 0 R /D 30 0 R /E 31 0 R >> >> >>");
  const std::string image = "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray "
                            "/BitsPerComponent 8 /Length 1 >>stream\nA\nendstream";
  const std::string form = "/BBox [0 0 1 1] /Length 0 >>stream\n\nendstream";
  b.Add(10, "<< /Type /XObject /Subtype /Form /Resources << /XObject << /Im 20 0 R /Fm 11 0 R >> >> " + form);
  b.Add(11, "<< /Type /XObject /Subtype /Form /Resources << /XObject << /Im 21 0 R /Me 11 0 R >> >> " + form);
  b.Add(12, "<< /Type /XObject /Subtype /Form " + form);
  b.Add(20, image);
  b.Add(21, image);
  b.Add(22, image);
  b.Add(30, "<< /Type /XObject /Subtype /PS /Length 0 >>stream\n\nendstream");
  b.Add(31, image);
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  DAL::Core::AutoLock lock(document->GetCore());
  const DAL::Core::Ptr core = document->GetCore();
  const auto& xobjects = document->GetPage(1)->GetDictionary()->Resources->XObject;
  ADP::Document& adp = core->GetDocument();
  EXPECT_EQ(CodeOf([&] { DAL::DeleteXObjectsRecursively(nullptr, {}, {}, {}); }), "MUZ::ERR_WRONG_PARAM");
  DAL::DeleteXObjectsRecursively(core, {}, {}, {});
  DAL::DeleteXObjectsRecursively(core, {xobjects.items1.at("C"), xobjects.items1.at("C")}, {xobjects.items2.at("D")},
                                 {xobjects.items3.at("A"), xobjects.items3.at("B"), DAL::FormPtrADP()});
  for (COS::ObjNo n : {10u, 11u, 12u, 20u, 21u, 22u, 30u})
    EXPECT_FALSE(adp.GetCOSDocument().CheckIfIndirectObjectExists(COS::ObjID(n, 0))) << n;
  EXPECT_TRUE(adp.GetCOSDocument().CheckIfIndirectObjectExists(COS::ObjID(31, 0)));
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
