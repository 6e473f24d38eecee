#include "engine/writers/pdf/PDF2SearchablePDF.h"

#include "engine/Raise.h"
#include "engine/input/OCRWords.h"
#include "engine/page/Page.h"
#include "engine/pdf/Document.h"
#include "engine/writers/OutputBeside.h"
#include "pdf/adp/content/Operator_BMC.h"
#include "pdf/adp/content/Operator_EMC.h"
#include "pdf/adp/content/Operator_Q.h"
#include "pdf/adp/content/Operator_q.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/content/ContentEditor.h"
#include "pdf/dal/text/TextToken.h"
#include "pdf/io/File.h"

#include <algorithm>
#include <iterator>

namespace Brevanteclor {
namespace WRT {

namespace PDF2SearchablePDFDetail {

namespace C = MUZ::ADP::Content;

// What one page's layer added, so that it can be taken out again.
struct Added {
  MUZ::DAL::Content::Ptr content;
  MUZ::DAL::Content::iterator q;
  MUZ::DAL::Content::iterator lastOriginal;
  MUZ::DAL::Content::iterator doNotConvert;
  bool wasEmpty = false;
  bool marked = false;
};

void Remove(const Added& added) {
  C::Operators& ops = added.content->GetOperators();
  auto it = added.wasEmpty ? std::next(added.marked ? added.doNotConvert : added.q) : std::next(added.lastOriginal);
  while (it != ops.end()) {
    auto next = std::next(it);
    added.content->DeleteOperator(it);
    it = next;
  }
  if (added.marked)
    added.content->DeleteOperator(added.doNotConvert);
  added.content->DeleteOperator(added.q);
}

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
  added.content = editor->GetContent();
  C::Operators& ops = added.content->GetOperators();
  added.wasEmpty = ops.empty();
  if (!added.wasEmpty)
    added.lastOriginal = std::prev(ops.end());
  added.q = added.content->InsertOperator(ops.begin(), new C::Operator_q);
  try {
    if (wholePage) {
      added.doNotConvert = added.content->InsertOperator(std::next(added.q), new C::Operator_BMC("WRT::DoNotConvert"));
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
    const double bx1 = std::min(box.x1, box.x2), bx2 = std::max(box.x1, box.x2);
    const double by1 = std::min(box.y1, box.y2), by2 = std::max(box.y1, box.y2);
    for (const OCRWords::Word& word : words) {
      if (word.text.empty() || !(word.left < word.right) || !(word.top < word.bottom))
        continue;
      const double size = word.bottom - word.top;
      // The shown word's baseline start (left, bottom) in the page's space,
      // and the directions of the shown x and of the shown up.
      double x = bx1 + word.left, y = by2 - word.bottom, a = 1, b = 0, c = 0, d = 1;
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
      token->SetText(word.text);
      token->SetTr(3);
      double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      // The font's natural width rarely matches the word's: stretch it so
      // that selections cover the picture's word.
      if (token->GetBoundingRect(x0, y0, x1, y1)) {
        const double along = rotation == 90 || rotation == 270 ? y1 - y0 : x1 - x0;
        if (along > 1e-6)
          token->SetHorScaling(token->GetTh() * (word.right - word.left) / along);
      }
    }
    added.content->InsertOperator(ops.end(), new C::Operator_EMC);
    added.content->InsertOperator(ops.end(), new C::Operator_Q);
  } catch (...) {
    Remove(added);
    throw;
  }
  return added;
}

void Check(PDF::Document* document, const ConversionPages& pages) {
  if (!document)
    WRT_THROW(wrongParam);
  if (pages.empty())
    WRT_THROW(operationNotAvailable);
}

} // namespace PDF2SearchablePDFDetail

PDF2SearchablePDF::PDF2SearchablePDF(PDF::Document* document, const ConversionPages& pages, const Options&,
                                     ProgressMonitor* monitor) {
  using namespace PDF2SearchablePDFDetail;
  Check(document, pages);
  if (!OCRWords::HasProvider())
    WRT_THROW(featureNotAvailable);
  const std::shared_ptr<MUZ::DAL::Document> pdf = document->GetPDF();
  if (!pdf)
    WRT_THROW(inconsistency);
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
      const bool whole = entry.selections.size() == 1 && entry.selections[0] == entry.page->GetUnrotatedRect();
      done.push_back(AddLayer(pdf->GetPage(entry.page->GetNo()), font, words, whole));
    }
    CheckAbort(monitor);
  } catch (...) {
    for (auto it = done.rbegin(); it != done.rend(); ++it)
      Remove(*it);
    throw;
  }
}

PDF2SearchablePDF::PDF2SearchablePDF(PDF::Document* document, const ConversionPages& pages, const Options&,
                                     const std::wstring& path, ProgressMonitor* monitor) {
  using namespace PDF2SearchablePDFDetail;
  Check(document, pages);
  if (path.empty())
    WRT_THROW(wrongParam);
  if (!OCRWords::HasProvider())
    WRT_THROW(featureNotAvailable);
  const std::shared_ptr<MUZ::DAL::Document> source = document->GetPDF();
  if (!source)
    WRT_THROW(inconsistency);
  std::vector<unsigned int> numbers;
  for (const ConversionPage& entry : pages)
    numbers.push_back(entry.page->GetNo());
  const auto copy = std::make_shared<MUZ::DAL::Document>(MUZ::DAL::Core::Settings());
  MUZ::DAL::Core::AutoLock lock(copy->GetCore());
  {
    MUZ::DAL::Core::AutoLock sourceLock(source->GetCore());
    copy->CopyPagesFrom(source, numbers, 2, nullptr);
  }
  copy->DeletePage(1, true);
  MUZ::DAL::Font::Ptr font;
  for (size_t k = 0; k < numbers.size(); ++k) {
    CheckAbort(monitor);
    const std::vector<OCRWords::Word> words = OCRWords::GetProvider()(numbers[k]);
    if (words.empty())
      continue;
    if (!font)
      font = copy->AddStandardFont(MUZ::DAL::StandardFontHelvetica);
    AddLayer(copy->GetPage(static_cast<uint32_t>(k + 1)), font, words, false);
  }
  CheckAbort(monitor);
  OutputBeside out(path, true);
  {
    const auto file = std::make_shared<MUZ::IO::File>(out.GetPath(), false, false);
    copy->SaveTo(file, nullptr);
  }
  CheckAbort(monitor);
  out.Commit();
}

} // namespace WRT
} // namespace Brevanteclor
