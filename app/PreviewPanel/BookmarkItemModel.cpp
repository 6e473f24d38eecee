#include "app/PreviewPanel/BookmarkItemModel.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/Actions/PDFActionFactory.h"
#include "app/Wrappers/ConversionPage.h"
#include "app/Wrappers/PdfDocument.h"
#include "common/Errors.h"
#include "pdf/dal/Action.h"
#include "pdf/dal/Destination.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Outline.h"

namespace Brevanteclor {
namespace Vyk {

namespace {
// The source the log entries of this model name.
const char kSource[] = "PreviewPanel/bookmarkitemmodel";
} // namespace

#define VYK_BOOKMARK_LOG LogStream(MessagesLogger::BeginEntry(kSource, __LINE__, __PRETTY_FUNCTION__))

#define VYK_BOOKMARK_CATCH(errors, onFailure)                                                                          \
  catch (const KOB::Errors& caught) {                                                                                  \
    VYK_BOOKMARK_LOG << ErrorsToQString(caught);                                                                       \
    if (errors)                                                                                                        \
      *errors = caught;                                                                                                \
    onFailure;                                                                                                         \
  }                                                                                                                    \
  catch (...) {                                                                                                        \
    VYK_BOOKMARK_LOG << "Some unknown exception is caught";                                                            \
    if (errors)                                                                                                        \
      *errors = KOB::Errors(GetErrorName(ERR_UNKNOWN), __PRETTY_FUNCTION__, __LINE__);                                 \
    onFailure;                                                                                                         \
  }

BookmarkItemModel::BookmarkItemModel(std::shared_ptr<MUZ::DAL::Outline> outline, PdfDocument* document, QObject* parent)
    : QObject(parent), m_outline(std::move(outline)), m_document(document) {
  int budget = kMaxItems;
  Read(0, &budget);
}

BookmarkItemModel::BookmarkItemModel(std::shared_ptr<MUZ::DAL::Outline> outline, PdfDocument* document, QObject* parent,
                                     int depth, int* budget)
    : QObject(parent), m_outline(std::move(outline)), m_document(document) {
  Read(depth, budget);
}

void BookmarkItemModel::Read(int depth, int* budget) {
  if (!m_outline || !m_document)
    return;
  std::vector<std::shared_ptr<MUZ::DAL::Outline>> kids;
  std::wstring title;
  bool open = false;
  try {
    PdfDocument::NativeAccess lock(m_document);
    m_outline->GetKids(kids);
    title = m_outline->GetTitle();
    open = m_outline->IsOpen();
  } catch (const KOB::Errors& errors) {
    VYK_BOOKMARK_LOG << ErrorsToQString(errors);
    return;
  } catch (...) {
    VYK_BOOKMARK_LOG << "Some unknown exception is caught";
    return;
  }
  m_open = open;
  if (depth < kMaxDepth) {
    for (const auto& kid : kids) {
      if (*budget <= 0)
        break;
      --*budget;
      m_kids.append(new BookmarkItemModel(kid, m_document, this, depth + 1, budget));
    }
  }
  m_title = QString::fromStdWString(title);
}

PDFAction* BookmarkItemModel::GetAction() const {
  KOB::Errors* errors = nullptr;
  try {
    if (!m_outline)
      return nullptr;
    PdfDocument::NativeAccess lock(m_document);
    return PDFActionFactory::Create(m_outline->GetAction(), m_document);
  }
  VYK_BOOKMARK_CATCH(errors, return nullptr)
}

quint32 BookmarkItemModel::GetDestinationPageNo(KOB::Errors* errors) const {
  try {
    if (!m_outline)
      return 0;
    PdfDocument::NativeAccess lock(m_document);
    const std::shared_ptr<MUZ::DAL::Destination> destination = m_outline->GetDestination();
    if (!destination || destination->IsRemote())
      return 0;
    return destination->GetPageNo();
  }
  VYK_BOOKMARK_CATCH(errors, return 0)
}

std::shared_ptr<ConversionPage> BookmarkItemModel::GetDestinationPage() const {
  KOB::Errors* errors = nullptr;
  try {
    if (!m_outline)
      return nullptr;
    PdfDocument::NativeAccess lock(m_document);
    const std::shared_ptr<MUZ::DAL::Destination> destination = m_outline->GetDestination();
    if (!destination || destination->GetPageNo() == 0)
      return nullptr;
    return m_document->GetPage(destination->GetPageNo());
  }
  VYK_BOOKMARK_CATCH(errors, return nullptr)
}

BookmarkItemModel* BookmarkItemModel::GetParent() const {
  KOB::Errors* errors = nullptr;
  auto* self = const_cast<BookmarkItemModel*>(this);
  try {
    if (!m_outline)
      return new BookmarkItemModel(nullptr, m_document, self);
    PdfDocument::NativeAccess lock(m_document);
    return new BookmarkItemModel(m_outline->GetParent(), m_document, self);
  }
  VYK_BOOKMARK_CATCH(errors, return nullptr)
}

bool BookmarkItemModel::IsItalic(KOB::Errors* errors) const {
  try {
    if (!m_outline)
      return false;
    PdfDocument::NativeAccess lock(m_document);
    return m_outline->IsItalic();
  }
  VYK_BOOKMARK_CATCH(errors, return false)
}

bool BookmarkItemModel::IsBold(KOB::Errors* errors) const {
  try {
    if (!m_outline)
      return false;
    PdfDocument::NativeAccess lock(m_document);
    return m_outline->IsBold();
  }
  VYK_BOOKMARK_CATCH(errors, return false)
}

void BookmarkItemModel::SetTitle(const QString& title, KOB::Errors* errors) {
  try {
    if (!m_outline)
      return;
    {
      PdfDocument::NativeAccess lock(m_document);
      m_outline->SetTitle(title.toStdWString());
    }
    emit TitleChanged(title);
  }
  VYK_BOOKMARK_CATCH(errors, return )
}

void BookmarkItemModel::SetDestinationPageNo(quint32 pageNo, KOB::Errors* errors) {
  try {
    if (!m_outline)
      return;
    {
      PdfDocument::NativeAccess lock(m_document);
      // A failure is logged by the document and listed in errors; the item
      // then keeps the destination it had rather than losing it.
      const std::shared_ptr<MUZ::DAL::Destination> destination =
          m_document->CreateDestination(pageNo, DestinationFit, RectAUS(), 1.0, errors);
      if (!destination)
        return;
      m_outline->SetDestination(destination);
    }
    emit DestinationPageNoChanged(pageNo);
  }
  VYK_BOOKMARK_CATCH(errors, return )
}

void BookmarkItemModel::SetItalic(bool italic, KOB::Errors* errors) {
  try {
    if (!m_outline)
      return;
    {
      PdfDocument::NativeAccess lock(m_document);
      m_outline->SetItalic(italic);
    }
    emit ItalicChanged(italic);
  }
  VYK_BOOKMARK_CATCH(errors, return )
}

void BookmarkItemModel::SetBold(bool bold, KOB::Errors* errors) {
  try {
    if (!m_outline)
      return;
    {
      PdfDocument::NativeAccess lock(m_document);
      m_outline->SetBold(bold);
    }
    emit BoldChanged(bold);
  }
  VYK_BOOKMARK_CATCH(errors, return )
}

void BookmarkItemModel::SetOpen(bool open, KOB::Errors* errors) {
  try {
    if (!m_outline)
      return;
    {
      PdfDocument::NativeAccess lock(m_document);
      m_outline->SetOpen(open);
    }
    emit OpenChanged(open);
  }
  VYK_BOOKMARK_CATCH(errors, return )
}

BookmarkItemModel* BookmarkItemModel::InsertKid(quint32 pageNo, const QString& title, KOB::Errors* errors) {
  try {
    if (!m_outline)
      return nullptr;
    PdfDocument::NativeAccess lock(m_document);
    const auto page = m_document->GetDALDocument()->GetPage(pageNo);
    const auto destination = std::make_shared<MUZ::DAL::Destination>(page, 0.0, 0.0, 1.0);
    const auto kid = m_outline->InsertKid(0, title.toStdWString(), destination);
    return new BookmarkItemModel(kid, m_document, this);
  }
  VYK_BOOKMARK_CATCH(errors, return nullptr)
}

} // namespace Vyk
} // namespace Brevanteclor
