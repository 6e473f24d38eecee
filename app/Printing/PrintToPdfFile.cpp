/*
 * Copies a range of pages into a new PDF and turns the annotations meant for paper into page
 * content. Write checks the permissions and the source pages first and answers NeedsPictures
 * before building anything if one of them stands in the way. It then copies the pages, flattens
 * each copy and saves through a replacement file that is committed last. The check and the
 * flattening both read annotations through Marks, so they judge by the same flags and looks. The
 * outer Write holds the document's lock and turns exceptions into Failed.
 */
#include "app/Printing/PrintToPdfFile.h"

#include "app/Common/ErrorTexts.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/adp/Array.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/InheritedAttributes.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/ResourceNames.h"
#include "pdf/io/ReplacementFile.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <vector>

namespace Brevanteclor {
namespace Vyk {

namespace PrintToPdfFileDetail {

namespace ADP = MUZ::ADP;
typedef ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form> FormPtr;

constexpr uint32_t kHidden = 2, kPrint = 4;

// One annotation of a page as printing sees it.
struct Mark {
  bool printable = false;
  // A widget (drawn from its field's value when the form asks readers to
  // make its looks), and whether optional content decides its showing.
  bool widget = false;
  bool optional = false;
  double rect[4] = {0, 0, 0, 0};
  // Null when there is no normal appearance for the state; Placement reads it unchecked, so test
  // it first.
  FormPtr look;
};

// A normal appearance is one form or a dictionary of forms by state, such as the on and off looks
// of a check box. The single form wins; a state the dictionary lacks gives null, which callers
// take as a missing look.
FormPtr NormalLook(const ADP::Memory::SwapablePtr<ADP::Dictionary_Appearance>& ap,
                   const ADP::Memory::SwapablePtr<ADP::Name>& state) {
  if (!ap)
    return FormPtr();
  if (ap->N_Form)
    return ap->N_Form;
  if (ap->N_Dictionary) {
    // No state named: the off look, as readers draw it.
    const auto found = ap->N_Dictionary->items.find(state ? state->text : std::string("Off"));
    if (found != ap->N_Dictionary->items.end())
      return found->second;
  }
  return FormPtr();
}

// Keeps the order of the page's array, which is the order FlattenPage draws in, so later
// annotations land on top. Marks that do not print stay in the list and callers must filter them.
std::vector<Mark> Marks(const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page) {
  std::vector<Mark> marks;
  if (!page->Annots)
    return marks;
  for (const auto& item : *page->Annots) {
    Mark mark;
    uint32_t flags = 0;
    if (item.first) {
      if (item.first->IsWidget != 1)
        continue;
      flags = item.first->FValue;
      mark.widget = true;
      mark.optional = item.first->OC_Group || item.first->OC_Membership;
      std::copy(item.first->Rect, item.first->Rect + 4, mark.rect);
      mark.look = NormalLook(item.first->AP, item.first->AS);
    } else if (item.second) {
      // A pop-up shows its parent's text on screen; on paper it is nothing.
      if (item.second->Subtype == ADP::Dictionary_Annotation::Subtype::Popup)
        continue;
      flags = static_cast<uint32_t>(item.second->F);
      mark.optional = item.second->OC_Group || item.second->OC_Membership;
      std::copy(item.second->Rect, item.second->Rect + 4, mark.rect);
      mark.look = NormalLook(item.second->AP, item.second->AS);
    } else {
      continue;
    }
    // Hidden wins over Print: flags 4 print, flags 6 and 0 do not.
    mark.printable = (flags & kPrint) && !(flags & kHidden);
    marks.push_back(mark);
  }
  return marks;
}

QByteArray Number(double value) {
  // Locale-free, and short: content operands need no more.
  QByteArray text = QByteArray::number(std::abs(value) < 1e-9 ? 0.0 : value, 'f', 5);
  // Stops once the point is gone, so the zeros of a whole number survive: 100.00000 ends as 100,
  // 0.50000 as 0.5.
  while (text.contains('.') && (text.endsWith('0') || text.endsWith('.')))
    text.chop(1);
  return text;
}

// The placement of an appearance: its box, taken through its own matrix,
// fitted onto the annotation's rectangle. False for a box of no area.
bool Placement(const Mark& mark, double out[6]) {
  const double* b = mark.look->BBox;
  const double* m = mark.look->Matrix;
  double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
  // All four corners are taken, since a turned box can have its extremes at any of them. Box 0 0
  // 100 20 under matrix 0 1 -1 0 0 0 spans x -20 to 0 and y 0 to 100.
  for (const double x : {b[0], b[2]})
    for (const double y : {b[1], b[3]}) {
      const double tx = m[0] * x + m[2] * y + m[4], ty = m[1] * x + m[3] * y + m[5];
      x0 = std::min(x0, tx);
      y0 = std::min(y0, ty);
      x1 = std::max(x1, tx);
      y1 = std::max(y1, ty);
    }
  const double rx0 = std::min(mark.rect[0], mark.rect[2]), rx1 = std::max(mark.rect[0], mark.rect[2]);
  const double ry0 = std::min(mark.rect[1], mark.rect[3]), ry1 = std::max(mark.rect[1], mark.rect[3]);
  // Negated comparisons, so that a NaN width or height counts as no area too.
  if (!(x1 - x0 > 1e-6) || !(y1 - y0 > 1e-6) || !(rx1 - rx0 > 1e-6) || !(ry1 - ry0 > 1e-6))
    return false;
  // The form's own matrix is applied again when Do draws it, so only scale and shift go out. Box 0
  // 0 100 20 with an identity matrix on rectangle 50 700 250 740 gives scales 2 and 2, offset 50
  // 700.
  const double sx = (rx1 - rx0) / (x1 - x0), sy = (ry1 - ry0) / (y1 - y0);
  out[0] = sx;
  out[1] = 0;
  out[2] = 0;
  out[3] = sy;
  out[4] = rx0 - x0 * sx;
  out[5] = ry0 - y0 * sy;
  for (int i = 0; i < 6; ++i)
    if (!std::isfinite(out[i]))
      return false;
  return true;
}

// PDF streams must be indirect objects, so the stream joins the document before a page refers to
// it.
ADP::StreamPtr NewStream(ADP::Document& document, const QByteArray& bytes) {
  ADP::StreamPtr stream(new ADP::Stream());
  stream->SetData(bytes.toStdString());
  document.AddNewObject(stream);
  return stream;
}

} // namespace PrintToPdfFileDetail

bool PrintToPdfFile::LacksPrintableLook(const MUZ::DAL::Page& page) {
  const auto& catalog = page.GetCore()->GetCatalog();
  const bool needAppearances = catalog && catalog->AcroForm && catalog->AcroForm->NeedAppearances;
  // FlattenPage draws the bare form, so an annotation's own optional content entry would be lost
  // and a switched-off one would show; hence optional marks count as lacking.
  for (const PrintToPdfFileDetail::Mark& mark : PrintToPdfFileDetail::Marks(page.GetDictionary()))
    if (mark.printable && (!mark.look || mark.optional || (mark.widget && needAppearances)))
      return true;
  return false;
}

// Changes the page in place, so Write hands it pages of the new document, not of the source. An
// appearance or rectangle of no area is skipped without setting missingLook.
int PrintToPdfFile::FlattenPage(const MUZ::DAL::Page& page, bool* missingLook) {
  using namespace PrintToPdfFileDetail;
  ADP::Memory::SwapablePtr<ADP::Dictionary_Page> dict = page.GetDictionary();
  if (!dict->Annots)
    return 0;
  ADP::Document& document = page.GetCore()->GetDocument();
  const std::vector<Mark> marks = Marks(dict);
  QByteArray draws = "Q\n";
  ADP::Dictionary_ResourcePtr resources;
  int drawn = 0;
  for (const Mark& mark : marks) {
    if (!mark.printable)
      continue;
    if (!mark.look) {
      if (missingLook)
        *missingLook = true;
      continue;
    }
    double m[6];
    if (!Placement(mark, m))
      continue;
    // Made at the first look drawn. The resources may be inherited and shared with other pages, so
    // names are added to a copy that becomes this page's own.
    if (!resources) {
      const ADP::Dictionary_ResourcePtr present = MUZ::DAL::GetInheritedResources(dict);
      if (present)
        resources = MUZ::DAL::CopyResources(present);
      else
        resources.New();
    }
    // The copy already holds the page's own names; a clash would replace one of its pictures. Each
    // look is entered before the next name is made, so looks do not clash either.
    std::string name = "Fm";
    MUZ::DAL::Content::GenerateUniqueName(resources, name);
    resources->XObject.items3[name] = mark.look;
    draws += "q " + Number(m[0]) + " " + Number(m[1]) + " " + Number(m[2]) + " " + Number(m[3]) + " " +
             Number(m[4]) + " " + Number(m[5]) + " cm /" + QByteArray::fromStdString(name) + " Do Q\n";
    ++drawn;
  }
  dict.MarkModified();
  if (drawn > 0) {
    // The page's own content runs first inside q ... Q, so that whatever
    // state it leaves behind does not reach the looks drawn after it.
    ADP::Memory::SwapablePtr<ADP::Array<ADP::StreamPtr>> contents;
    // A new array, so that an old one which another page may refer to stays as it was.
    contents.New();
    contents->push_back(NewStream(document, "q\n"));
    if (dict->Contents_Array) {
      for (const ADP::StreamPtr& stream : *dict->Contents_Array)
        if (stream)
          contents->push_back(stream);
    } else if (dict->Contents_Stream) {
      contents->push_back(dict->Contents_Stream);
    }
    contents->push_back(NewStream(document, draws));
    dict->Contents_Array = contents;
    dict->Contents_Stream = ADP::StreamPtr();
    dict->Resources = resources;
  }
  // Done even when nothing was drawn: links and notes that do not print go too.
  dict->Annots = ADP::Memory::SwapablePtr<ADP::Dictionary_Page::AnnotationList>();
  return drawn;
}

PrintToPdfFile::Outcome PrintToPdfFile::Write(const std::shared_ptr<MUZ::DAL::Document>& source, quint32 first,
                                              quint32 last, int copies, const QString& path) {
  const quint32 count = quint32(source->GetPagesCount());
  // On 10 pages, 0..999 becomes 1..10, while 12..20 becomes 12..10 and throws, as any range does
  // for an empty document.
  first = std::max<quint32>(first, 1);
  last = std::min(last, count);
  if (first > last)
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
  // A document that may be printed but not copied out of keeps its pages
  // to itself: they go as pictures, as to a printer.
  const uint32_t copyOut = MUZ::DAL::Core::PermissionCopy | MUZ::DAL::Core::PermissionExtract;
  if ((source->GetCore()->GetPermissions() & copyOut) != copyOut)
    return NeedsPictures;
  for (quint32 pageNo = first; pageNo <= last; ++pageNo)
    if (LacksPrintableLook(*source->GetPage(pageNo)))
      return NeedsPictures;
  std::vector<unsigned int> pages;
  for (quint32 pageNo = first; pageNo <= last; ++pageNo)
    pages.push_back(pageNo);
  // A new document begins with one blank page: the copies go before it and
  // it goes last.
  auto out = std::make_shared<MUZ::DAL::Document>(source->GetCore()->GetSettings());
  MUZ::DAL::Core::AutoLock lock(out->GetCore());
  copies = std::max(1, std::min(copies, 999));
  // Positions count from 1: three copies of 3 pages go in at 1, 4 and 7, which pushes the blank
  // page to 10, where it is deleted.
  for (int copy = 0; copy < copies; ++copy)
    out->CopyPagesFrom(source, pages, uint32_t(copy * pages.size() + 1), nullptr);
  out->DeletePage(uint32_t(out->GetPagesCount()), true);
  bool missing = false;
  for (const MUZ::DAL::Page::Ptr& page : out->GetPages())
    FlattenPage(*page, &missing);
  // The source pages passed the same test; this catches a look that did not come through the
  // copying.
  if (missing)
    return NeedsPictures;
  auto target = std::make_shared<MUZ::IO::ReplacementFile>(path.toStdWString());
  out->SaveTo(target, nullptr);
  target->Commit();
  return Written;
}

PrintToPdfFile::Outcome PrintToPdfFile::Write(PdfDocument* document, quint32 first, quint32 last, int copies,
                                              const QString& path, KOB::Errors* errors) {
  try {
    if (!document || !document->GetDALDocument())
      throw KOB::Errors(GetErrorName(ERR_NOT_INITIALIZED), __PRETTY_FUNCTION__, __LINE__);
    // Held until the return, over checking, copying and saving, because the inner Write does not
    // lock the source itself.
    PdfDocument::NativeAccess access(document);
    return Write(document->GetDALDocument(), first, last, copies, path);
  } catch (const KOB::Errors& e) {
    if (errors)
      *errors = e;
  } catch (const std::exception& e) {
    if (errors)
      *errors = KOB::Errors(GetErrorName(ERR_FILE_IO), __PRETTY_FUNCTION__, __LINE__,
                            QString::fromLocal8Bit(e.what()).toStdWString());
  }
  return Failed;
}

} // namespace Vyk
} // namespace Brevanteclor
