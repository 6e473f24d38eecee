/*
 * Two constructors turn recognised words into invisible text: one edits the open document's pages,
 * the other writes a copy to a file. Both validate the input, require a word provider, take the
 * core lock, then go page by page, skipping pages without words and creating the font at the first
 * page that has some. The in-place path records an Added per page, so that an exception can be
 * answered by running Remove over the records. The file path needs no undo: it works on a separate
 * document, and a failure simply means that Commit is not reached. Words are stretched to the
 * picture through the editor's measured bounds in the first path and through CalcRectUS in the
 * second.
 */
#include "engine/writers/pdf/PDF2SearchablePDF.h"

#include "common/StringConversions.h"
#include "engine/Raise.h"
#include "engine/input/OCRWords.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/pdf/Document.h"
#include "engine/pdf/Page.h"
#include "engine/writers/OutputBeside.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/Dictionary_FontDescriptor.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/adp/content/Operator_BMC.h"
#include "pdf/adp/content/Operator_BT.h"
#include "pdf/adp/content/Operator_EMC.h"
#include "pdf/adp/content/Operator_ET.h"
#include "pdf/adp/content/Operator_Q.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_Td.h"
#include "pdf/adp/content/Operator_Tf.h"
#include "pdf/adp/content/Operator_Tr.h"
#include "pdf/adp/content/Operator_Tz.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operator_q.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/InheritedAttributes.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/ResourceNames.h"
#include "pdf/dal/content/ContentEditor.h"
#include "pdf/dal/helpers/GlyphList.h"
#include "pdf/dal/text/TextToken.h"
#include "pdf/io/File.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Brevanteclor {
namespace WRT {

namespace PDF2SearchablePDFDetail {

namespace ADP = MUZ::ADP;
namespace C = MUZ::ADP::Content;

// What one page's layer added, so that it can be taken out again.
struct Added {
  // The iterators below point into this content's operator list and are kept across later
  // insertions and deletions, so the list must leave iterators to other elements valid.
  MUZ::DAL::Content::Ptr content;
  MUZ::DAL::Content::iterator q;
  // Set only when the page had operators; with wasEmpty true it must not be read.
  MUZ::DAL::Content::iterator lastOriginal;
  MUZ::DAL::Content::iterator doNotConvert;
  bool wasEmpty = false;
  bool marked = false;
};

// Works from the recorded positions, not from what the layer contains, so it can also take out a
// half-built one. The tail goes first, because its start is found from the leading operators,
// which are deleted last. On a page that had operators the tail begins after lastOriginal; on an
// empty page it begins after the last leading operator, the BMC if marked, otherwise the q.
void Remove(const Added& added) {
  C::Operators& ops = added.content->GetOperators();
  auto it = added.wasEmpty ? std::next(added.marked ? added.doNotConvert : added.q) : std::next(added.lastOriginal);
  while (it != ops.end()) {
    // The successor is taken before the deletion, which invalidates the iterator to the deleted
    // operator.
    auto next = std::next(it);
    added.content->DeleteOperator(it);
    it = next;
  }
  if (added.marked)
    added.content->DeleteOperator(added.doNotConvert);
  added.content->DeleteOperator(added.q);
}

// A null monitor means that the run cannot be aborted. It throws like any other failure, so
// callers need no separate clean-up for an abort.
void CheckAbort(ProgressMonitor* monitor) {
  if (monitor && monitor->IsAborted())
    WRT_THROW(aborted);
}

// q <page> Q q BMC /WRT::ConvertInvisibleText <words in mode 3> EMC Q; with
// wholePage, the page's own content (the scan) is also marked for later
// conversions to skip: q BMC /WRT::DoNotConvert <page> EMC Q ...
Added AddLayer(const MUZ::DAL::Page::Ptr& page, const MUZ::DAL::Font::Ptr& font,
               const std::vector<OCRWords::Word>& words, bool wholePage) {
  const MUZ::DAL::ContentEditor::Ptr editor = page->GetContentEditor();
  Added added;
  added.content = page->GetContent();
  C::Operators& ops = added.content->GetOperators();
  // Emptiness and the last original operator have to be recorded before the first insertion, since
  // afterwards they can no longer be told from the layer's own operators.
  added.wasEmpty = ops.empty();
  if (!added.wasEmpty)
    added.lastOriginal = std::prev(ops.end());
  // This insertion stays outside the try block: Remove deletes added.q unconditionally, so it may
  // run only once that iterator exists.
  added.q = added.content->InsertOperator(ops.begin(), new C::Operator_q);
  try {
    if (wholePage) {
      added.doNotConvert = added.content->InsertOperator(std::next(added.q), new C::Operator_BMC("WRT::DoNotConvert"));
      // Set only after the insertion has succeeded, so that Remove does not use doNotConvert when
      // it was never assigned.
      added.marked = true;
      added.content->InsertOperator(ops.end(), new C::Operator_EMC);
    }
    added.content->InsertOperator(ops.end(), new C::Operator_Q);
    added.content->InsertOperator(ops.end(), new C::Operator_q);
    added.content->InsertOperator(ops.end(), new C::Operator_BMC("WRT::ConvertInvisibleText"));
    const auto box = page->GetCropBox();
    // Words are measured on the page as shown: a turned page gets its text
    // turned back so that it reads along the shown words.
    const int32_t rotation = ((page->GetRotate() % 360) + 360) % 360;
    // The box may name its corners in any order, so the edges are sorted before words are placed
    // against them.
    const double bx1 = std::min(box.x1, box.x2), bx2 = std::max(box.x1, box.x2);
    const double by1 = std::min(box.y1, box.y2), by2 = std::max(box.y1, box.y2);
    for (const OCRWords::Word& word : words) {
      // Written as negated comparisons so that a NaN edge is skipped along with empty and inverted
      // boxes.
      if (word.text.empty() || !(word.left < word.right) || !(word.top < word.bottom))
        continue;
      // The full height of the word's box serves as the font size, and its bottom edge as the
      // baseline.
      const double size = word.bottom - word.top;
      // The shown word's baseline start (left, bottom) in the page's space,
      // and the directions of the shown x and of the shown up.
      double x = bx1 + word.left, y = by2 - word.bottom, a = 1, b = 0, c = 0, d = 1;
      // On a page shown turned by 90, the shown top left corner is the box's (bx1, by1), shown
      // right is up in page space and shown down is right. With a box starting at 0, 0, a word
      // with left 100 and bottom 50 starts at x = 50, y = 100 and runs upwards.
      if (rotation == 90) {
        x = bx1 + word.bottom;
        y = by1 + word.left;
        a = 0, b = 1, c = -1, d = 0;
      } else if (rotation == 180) {
        x = bx2 - word.left;
        y = by1 + word.bottom;
        a = -1, b = 0, c = 0, d = -1;
      } else if (rotation == 270) {
        x = bx2 - word.bottom;
        y = by2 - word.left;
        a = 0, b = -1, c = 1, d = 0;
      }
      const MUZ::DAL::TextToken::Ptr token =
          editor->AddTextToken(nullptr, font, size, MUZ::MatrixOC2US(a, b, c, d, x, y));
      token->SetText(KOB::U16ToWStr(word.text));
      token->SetTmode(C::Operator_Tr::InvisibleText);
      double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      // The font's natural width rarely matches the word's: stretch it so
      // that selections cover the picture's word.
      if (token->GetBoundingRect(x0, y0, x1, y1)) {
        // On a quarter-turned page the text runs along the page's y axis, so its length is the
        // height of the bounding rectangle.
        const double along = rotation == 90 || rotation == 270 ? y1 - y0 : x1 - x0;
        // Guards the division: text without measurable length keeps its scaling. Otherwise the
        // current scaling is multiplied by wanted over measured, so a word 60 wide whose text
        // measures 48 is stretched by 1.25.
        if (along > 1e-6)
          token->SetHorScaling(token->GetHorScaling() * (word.right - word.left) / along);
      }
    }
    added.content->InsertOperator(ops.end(), new C::Operator_EMC);
    added.content->InsertOperator(ops.end(), new C::Operator_Q);
  } catch (...) {
    // Takes out this page's partial layer here, because the caller only learns of a layer that is
    // returned and could not undo this one.
    Remove(added);
    throw;
  }
  return added;
}

// The copy's text layer is measured and written with Arial's metrics, not
// with the metrics of a substitute, so that every reader lays the hidden
// words out where the picture has them, whatever font it finds for ArialMT.
const std::string FontResourceName = "KembrWRTP2SPF1";
// These bounds size the width table and are also written as the font's FirstChar and LastChar. The
// three must agree, as a width is found at index code - FirstCode.
const uint32_t FirstCode = 32, LastCode = 255;

// Advance widths (thousandths of the size) of codes 32 to 255 of WinAnsiEncoding.
const int16_t ArialWidths[LastCode - FirstCode + 1] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,   // 32
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,   // 48
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  // 64
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,   // 80
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,   // 96
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584, 0,     // 112
    556, 0, 222, 556, 333, 1000, 556, 556, 333, 1000, 667, 333, 1000, 0, 611, 0,      // 128
    0, 222, 222, 333, 333, 350, 556, 1000, 333, 1000, 500, 333, 944, 0, 500, 667,     // 144
    0, 333, 556, 556, 556, 556, 260, 556, 333, 737, 370, 556, 584, 0, 737, 333,       // 160
    400, 549, 333, 333, 333, 576, 537, 278, 333, 333, 365, 556, 834, 834, 834, 611,   // 176
    667, 667, 667, 667, 667, 667, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,  // 192
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,   // 208
    556, 556, 556, 556, 556, 556, 889, 500, 556, 556, 556, 556, 278, 278, 278, 278,   // 224
    556, 556, 556, 556, 556, 556, 556, 549, 611, 556, 556, 556, 556, 500, 556, 500};  // 240

// Wraps a newly allocated object so that a descriptor field can be filled in a single assignment.
template <class T> ADP::Memory::SwapablePtr<T> Make(T* value) {
  ADP::Memory::SwapablePtr<T> made;
  made.Reset(value);
  return made;
}

// A simple TrueType font named ArialMT, not embedded: readers take Arial or
// its metric twin, and the widths fix the layout either way.
ADP::Dictionary_FontPtr AddArialFont(MUZ::DAL::Core& core) {
  ADP::Memory::SwapablePtr<ADP::Dictionary_FontDescriptor> descriptor;
  descriptor.New();
  descriptor->Ascent = Make(new ADP::Number(int32_t(905)));
  descriptor->CapHeight = Make(new ADP::Number(int32_t(718)));
  descriptor->Descent = Make(new ADP::Number(int32_t(-211)));
  descriptor->FlagsValue = 32;
  descriptor->FontBBox = Make(new ADP::Rectangle(-665, -325, 2000, 1006));
  descriptor->FontName = "ArialMT";
  descriptor->ItalicAngle = Make(new ADP::Number(int32_t(0)));
  descriptor->StemV = Make(new ADP::Number(int32_t(88)));
  descriptor->XHeight = Make(new ADP::Number(int32_t(515)));
  descriptor->FontFamily = Make(new ADP::ByteString("Arial"));
  descriptor->FontStretch = Make(new ADP::Name("Normal"));
  descriptor->FontWeight = Make(new ADP::Number(int32_t(400)));
  ADP::Dictionary_FontPtr font;
  font.New();
  font->SubtypeValue = ADP::Dictionary_Font::TrueType;
  font->BaseFont = "ArialMT";
  font->Encoding_Name = "WinAnsiEncoding";
  font->FirstChar = FirstCode;
  font->LastChar = LastCode;
  // Copies the same table that CalcRectUS sums, so the widths a reader uses and those behind the
  // computed scaling cannot drift apart.
  font->Widths.assign(std::begin(ArialWidths), std::end(ArialWidths));
  font->FontDescriptor = descriptor;
  core.GetDocument().AddNewObject(descriptor);
  core.GetDocument().AddNewObject(font);
  return font;
}

// Each UTF-16 unit through its glyph name to its WinAnsi code. A unit
// without one is a blank when mapping errors are ignored, else the layer
// cannot be written ("WRT::featureNotAvailable").
std::string EncodeWinAnsi(const std::u16string& text, bool ignoreMapErrors) {
  namespace H = MUZ::DAL::Helpers;
  std::string bytes;
  for (char16_t unit : text) {
    std::string name;
    uint16_t code = 0;
    // Both lookups must succeed, and the code must fit one byte. Units are handled singly, so the
    // two halves of a surrogate pair are looked up separately, and the result has one byte per
    // unit.
    if (H::GlyphList::GlyphToUnicodeList().GetName(static_cast<uint16_t>(unit), name) &&
        H::GlyphList::WinAnsiList().GetValue(name, code) && code <= 255) {
      bytes += static_cast<char>(code);
      continue;
    }
    if (!ignoreMapErrors)
      WRT_THROW(featureNotAvailable, static_cast<int>(unit));
    bytes += ' ';
  }
  return bytes;
}

// The copy's layer of one page, in the page's own space (origin at the top
// left, y down) set up by the inverse of the page's user-to-page matrix:
// q <page> Q q [cm] BT 3 Tr (Tf Td Tz TJ)* ET Q. The negative size rights the
// glyphs in that downward space; the state is written only when it changes.
void AddFileLayer(const MUZ::DAL::Page::Ptr& page, const PDF::Page& enginePage, const ADP::Dictionary_FontPtr& font,
                  const std::vector<OCRWords::Word>& words, bool ignoreMapErrors) {
  {
    const ADP::Dictionary_ResourcePtr present = MUZ::DAL::GetInheritedResources(page->GetDictionary());
    // The resources in force may be inherited and so serve other pages as well. The font is added
    // to a copy that then becomes this page's own dictionary; a page with no resources starts from
    // a new one.
    ADP::Dictionary_ResourcePtr own = present ? MUZ::DAL::CopyResources(present) : ADP::Dictionary_ResourcePtr();
    if (!own)
      own.New();
    own->Font.items[FontResourceName] = font;
    ADP::Memory::SwapablePtr<ADP::Dictionary_Page> dictionary = page->GetDictionary();
    dictionary.MarkModified();
    dictionary->Resources = own;
  }
  const MUZ::DAL::Content::Ptr content = page->GetContent();
  C::Operators& ops = content->GetOperators();
  // Enclosing the original operators in q and Q keeps their changes to the matrix and other
  // graphics state from shifting the layer appended after them.
  content->InsertOperator(ops.begin(), new C::Operator_q);
  content->InsertOperator(ops.end(), new C::Operator_Q);
  content->InsertOperator(ops.end(), new C::Operator_q);
  const auto toPage = enginePage.GetUserToSpaceMatrix();
  // With this matrix in force, word coordinates can be written unchanged. On an unturned page 792
  // high whose box starts at 0, 0, a word at (72, 100) from the top left lands at (72, 692) in
  // user space.
  const auto toUser = toPage.GetInverted();
  // + 0.0: no "-0" in the file.
  const double m[6] = {toUser.a + 0.0, toUser.b + 0.0, toUser.c + 0.0, toUser.d + 0.0, toUser.e + 0.0, toUser.f + 0.0};
  const double identity[6] = {1, 0, 0, 1, 0, 0};
  bool isIdentity = true;
  for (int i = 0; i < 6; ++i)
    isIdentity = isIdentity && std::fabs(m[i] - identity[i]) <= 1e-14;
  if (!isIdentity)
    content->InsertOperator(ops.end(), new C::Operator_cm(m[0], m[1], m[2], m[3], m[4], m[5]));
  content->InsertOperator(ops.end(), new C::Operator_BT);
  content->InsertOperator(ops.end(), new C::Operator_Tr(C::Operator_Tr::InvisibleText));
  // The starting values match the state after BT: the line origin is 0, 0 and the scaling is 100
  // percent. Sizes and scalings computed below are negative, so the first word written always
  // emits its Tf and Tz.
  double lastSize = 0, lastX = 0, lastY = 0, lastScaling = 100;
  for (const OCRWords::Word& word : words) {
    const double x0 = std::min(word.left, word.right), x1 = std::max(word.left, word.right);
    const double y0 = std::min(word.top, word.bottom), y1 = std::max(word.top, word.bottom);
    if (!(x0 < x1) || !(y0 < y1))
      continue;
    const std::string bytes = EncodeWinAnsi(word.text, ignoreMapErrors);
    if (bytes.empty())
      continue;
    const double w = PDF2SearchablePDF::CalcRectUS(bytes).GetWidth();
    // The width is a divisor below, and text made only of codes with width 0 would have none.
    if (!(w > 0))
      continue;
    // A negative size mirrors the glyphs in both directions, and the negative scaling undoes the
    // horizontal half. For a word 80 wide and 20 high whose text has width 2 at size 1, size is
    // -20 and scaling -200, so the advance is 2 × -20 × -2 = 80.
    const double size = -(y1 - y0);
    const double scaling = -100 * (x1 - x0) / (w * (y1 - y0));
    // The left edge and the bottom edge: the bottom is the larger y in the
    // page's downward space.
    const double x = word.left, y = word.bottom;
    if (size != lastSize) {
      content->InsertOperator(ops.end(), new C::Operator_Tf(FontResourceName, size));
      lastSize = size;
    }
    if (x != lastX || y != lastY) {
      // Td moves relative to the start of the current line, not to the end of the text last shown,
      // so the difference from the previous word's origin is written: from (72, 100) to (130, 100)
      // that is 58 and 0.
      content->InsertOperator(ops.end(), new C::Operator_Td(x - lastX, y - lastY));
      lastX = x;
      lastY = y;
    }
    if (scaling != lastScaling) {
      // The scaling is tracked in percent but handed to the operator as a ratio, so -200 is passed
      // as -2.
      content->InsertOperator(ops.end(), new C::Operator_Tz(scaling / 100));
      lastScaling = scaling;
    }
    content->InsertOperator(ops.end(), new C::Operator_TJ(C::Operator_TJ::Item(bytes)));
  }
  content->InsertOperator(ops.end(), new C::Operator_ET);
  content->InsertOperator(ops.end(), new C::Operator_Q);
}

// Both constructors run this first, so a null document or an empty page list is reported before a
// missing provider.
void Check(PDF::Document* document, const ConversionPages& pages) {
  if (!document)
    WRT_THROW(wrongParam);
  if (pages.empty())
    WRT_THROW(operationNotAvailable);
}

} // namespace PDF2SearchablePDFDetail

PDF2SearchablePDF::PDF2SearchablePDF(PDF::Document* document, const ConversionPages& pages, const Options& options,
                                     ProgressMonitor* monitor) {
  using namespace PDF2SearchablePDFDetail;
  Check(document, pages);
  if (!OCRWords::HasProvider())
    WRT_THROW(featureNotAvailable);
  const std::shared_ptr<MUZ::DAL::Document> pdf = document->GetDocumentMUZ();
  if (!pdf)
    WRT_THROW(inconsistency);
  // Declared outside the try block, so the lock is still held while the catch block removes
  // layers.
  MUZ::DAL::Core::AutoLock lock(pdf->GetCore());
  std::vector<Added> done;
  try {
    MUZ::DAL::Font::Ptr font;
    for (const ConversionPage& entry : pages) {
      CheckAbort(monitor);
      const std::vector<OCRWords::Word> words = OCRWords::GetProvider()(entry.page->GetNo());
      if (words.empty())
        continue;
      if (!font)
        font = pdf->AddStandardFont(MUZ::DAL::StandardFontHelvetica);
      // The scan is marked only when a single selection covers exactly the page's unrotated
      // rectangle; a partial or multiple selection leaves the original content unmarked.
      const bool whole = entry.selections.size() == 1 && entry.selections[0] == entry.page->GetUnrotatedRect();
      done.push_back(AddLayer(pdf->GetPage(entry.page->GetNo()), font, words, whole));
    }
    CheckAbort(monitor);
    if (done.empty() && options.GetP2SPAbortIfNoChange())
      WRT_THROW(nothingToConvert);
  } catch (...) {
    // Newest first matters if a page is listed twice: the second layer encloses the first, and
    // removing the first one earlier would delete to the end of the list, taking operators that
    // the second record still points to.
    for (auto it = done.rbegin(); it != done.rend(); ++it)
      Remove(*it);
    throw;
  }
}

PDF2SearchablePDF::PDF2SearchablePDF(PDF::Document* document, const ConversionPages& pages, const Options& options,
                                     const std::wstring& path, ProgressMonitor* monitor) {
  using namespace PDF2SearchablePDFDetail;
  Check(document, pages);
  if (path.empty())
    WRT_THROW(wrongParam);
  if (!OCRWords::HasProvider())
    WRT_THROW(featureNotAvailable);
  const std::shared_ptr<MUZ::DAL::Document> source = document->GetDocumentMUZ();
  if (!source)
    WRT_THROW(inconsistency);
  // Source page numbers in the order of the selection. They drive the copying and are also what
  // the provider is asked for, as the copy numbers its pages differently.
  std::vector<unsigned int> numbers;
  for (const ConversionPage& entry : pages)
    numbers.push_back(entry.page->GetNo());
  const auto copy = std::make_shared<MUZ::DAL::Document>(MUZ::DAL::Core::Settings());
  MUZ::DAL::Core::AutoLock lock(copy->GetCore());
  {
    // The source is locked only while its pages are copied; the copy's own lock is held until the
    // constructor ends.
    MUZ::DAL::Core::AutoLock sourceLock(source->GetCore());
    copy->CopyPagesFrom(source, numbers, 2, nullptr);
  }
  // The copied pages were placed from position 2, behind the new document's first page. With that
  // page removed, pages[k] is page k + 1 of the copy, which the loop below relies on.
  copy->DeletePage(1, true);
  const bool ignoreMapErrors = options.GetP2SPIgnoreCharMapErrors();
  ADP::Dictionary_FontPtr font;
  for (size_t k = 0; k < pages.size(); ++k) {
    CheckAbort(monitor);
    // The layer needs the page's user-to-space matrix, which is read through the PDF page type, so
    // another kind of page cannot be handled.
    const auto* enginePage = dynamic_cast<const PDF::Page*>(pages[k].page.get());
    if (!enginePage)
      WRT_THROW(inconsistency);
    const std::vector<OCRWords::Word> words = OCRWords::GetProvider()(numbers[k]);
    if (words.empty())
      continue;
    if (!font)
      font = AddArialFont(*copy->GetCore());
    AddFileLayer(copy->GetPage(static_cast<uint32_t>(k + 1)), *enginePage, font, words, ignoreMapErrors);
  }
  CheckAbort(monitor);
  // A null font doubles as the sign that no page had words. Unless the option asks for an error,
  // the copy is then still saved, without a layer.
  if (!font && options.GetP2SPAbortIfNoChange())
    WRT_THROW(nothingToConvert);
  OutputBeside out(path, true);
  {
    // The inner block releases this reference to the file before Commit is called.
    const auto file = std::make_shared<MUZ::IO::File>(out.GetPath(), false, false);
    copy->SaveTo(file, nullptr);
  }
  // The last chance to abort: throwing here skips Commit, so the saved file is not moved onto the
  // path.
  CheckAbort(monitor);
  out.Commit();
}

MUZ::RectAltUS PDF2SearchablePDF::CalcRectUS(const std::string& text) {
  using namespace PDF2SearchablePDFDetail;
  double sum = 0;
  for (char c : text) {
    // Where char is signed, a code such as 233 would be negative; the cast brings it back to 0 to
    // 255, so only the lower bound needs checking.
    const uint8_t code = static_cast<uint8_t>(c);
    if (code < FirstCode)
      WRT_THROW(wrongParam, static_cast<int>(code));
    sum += ArialWidths[code - FirstCode];
  }
  // For "Hi" the widths 722 and 222 add up to 944, giving a rectangle 0.944 wide. The height is
  // always 0, and an empty string gives width 0.
  return MUZ::RectAltUS(0, 0, sum / 1000.0, 0);
}

} // namespace WRT
} // namespace Brevanteclor
