#pragma once
// One page of a document: a light handle over the page dictionary that holds
// the document core. Building it changes nothing in the document; two handles
// over the same page dictionary denote the same page.
#include "pdf/dal/Core.h"

#include <cstdint>
#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Page {
public:
  typedef std::shared_ptr<Page> Ptr;
  typedef std::shared_ptr<const Page> ConstPtr;

  // A box in points: lower-left and upper-right corners.
  struct Box {
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
    double Width() const { return right - left; }
    double Height() const { return top - bottom; }
  };

  // "MUZ::ERR_WRONG_PARAM" for an empty core or page.
  Page(Core::Ptr core, ADP::Memory::SwapablePtr<ADP::Dictionary_Page> page);

  const Core::Ptr& GetCore() const { return m_core; }
  const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& GetDictionary() const { return m_page; }
  // The 1-based number of the page in the document's page list; 0 when the
  // page is no longer in it (deleted).
  uint32_t GetPageNo() const;
  // The effective media box (inherited, or US Letter when the tree has none),
  // normalised so that left <= right and bottom <= top.
  Box GetMediaBox() const;
  // The effective rotation, inherited, as 0, 90, 180 or 270 (a value that is
  // not a multiple of 90 counts as 0).
  int32_t GetRotate() const;
  // The page's parsed content from the core's cache.
  std::shared_ptr<Content> GetContent() const;

private:
  Core::Ptr m_core;
  ADP::Memory::SwapablePtr<ADP::Dictionary_Page> m_page;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
