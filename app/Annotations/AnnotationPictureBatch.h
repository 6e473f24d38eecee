#pragma once
// The pictures of a page's new annotation items, drawn on a few worker
// threads while the window's thread goes on making the items. An item's
// look is built where it reads the document (under its lock, on the
// window's thread); a look that needs nothing more of the document is
// queued here and drawn on a worker, and Finish hands each picture to its
// item before the page is next painted, so the first frame shows them all.
// Pictures are byte for byte those drawn on the window's thread.
#include "common/RectAlt.h"
#include "common/RightAngles.h"
#include "pdf/Spaces.h"

#include <QSize>
#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {
class DetachedAnnotationLook;
}
} // namespace DAL
} // namespace MUZ

namespace Vyk {

class AnnotationViewItem;

class AnnotationPictureBatch {
public:
  // A batch for a page of itemCount items, the current one until it goes
  // (when none was); on the window's thread.
  explicit AnnotationPictureBatch(int itemCount);
  // Waits for the workers; pictures not handed over are dropped.
  ~AnnotationPictureBatch();
  AnnotationPictureBatch(const AnnotationPictureBatch&) = delete;
  AnnotationPictureBatch& operator=(const AnnotationPictureBatch&) = delete;

  // The batch that takes pictures now: null without one, when pictures are
  // drawn where they are asked for (SetPooled(false)) or when the machine
  // leaves no thread beside the window's.
  static AnnotationPictureBatch* Current();
  // Whether new pages' pictures are drawn on workers (true unless the
  // environment sets TOVI_SERIAL_ANNOTATION_PICTURES=1); tests compare both.
  static void SetPooled(bool pooled);
  static bool IsPooled();
  // Workers of a batch of itemCount items: min(4, cores - 1, itemCount).
  static int ThreadCountFor(int itemCount);
  int GetThreadCount() const;

  // Queues the drawing of look into a transparent size picture showing
  // drawn turned by rotation, for item.
  void Submit(AnnotationViewItem* item, std::unique_ptr<MUZ::DAL::Rendering::DetachedAnnotationLook> look,
              const QSize& size, const KOB::RectAlt<MUZ::UserSpace>& drawn, const KOB::RightAnglesDegs& rotation);
  // Waits for the queued pictures and hands each to its item, if the item
  // is still there (AnnotationViewItem::TakePicture). Returns how many
  // were handed over.
  int Finish();

private:
  struct Shared;
  std::unique_ptr<Shared> m_shared;
  AnnotationPictureBatch* m_previous = nullptr;
  bool m_current = false;
};

} // namespace Vyk
} // namespace Brevanteclor
