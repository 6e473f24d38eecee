#pragma once
// A destination in the document layer, an immutable value: explicit (a page
// and a view, the destination array) or named (a PDF name looked up in the
// catalog's /Dests, or a PDF string looked up in the /Dests name tree, when
// it is used). A remote destination addresses a page of another document by
// number and never keeps a core.
//
// Page numbers count from 1 at this interface. In a file, a remote
// destination's page is 0-based as the PDF format defines it: page N is
// written N - 1 and an integer k read from a remote array is page k + 1.
// Local destinations keep an integer page exactly as stored.
#include "pdf/adp/memory/SwapablePtr.h"
#include "pdf/dal/Core.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class ByteString;
class Destination;
class Name;
} // namespace ADP

namespace DAL {

class Page;

class Destination {
public:
  typedef std::shared_ptr<Destination> Ptr;
  typedef std::shared_ptr<const Destination> ConstPtr;
  // The fit types, numbered as the typed destination numbers them.
  enum FitType : int32_t { XYZ = 0, Fit = 1, FitH = 2, FitV = 3, FitR = 4, FitB = 5, FitBH = 6, FitBV = 7 };

  // Every constructor fails with "MUZ::ERR_WRONG_PARAM" for an empty typed
  // object, page or text, a page number 0, a NaN FitR coordinate, or a local
  // destination from a typed one without a core.
  Destination(bool remote, ADP::Memory::SwapablePtr<ADP::Destination> destination, Core::Ptr core);
  Destination(bool remote, ADP::Memory::SwapablePtr<ADP::ByteString> bytes, Core::Ptr core);
  Destination(bool remote, ADP::Memory::SwapablePtr<ADP::Name> name, Core::Ptr core);
  // Named: the text is a PDF name when asName is true, else a PDF string.
  Destination(Core::Ptr core, bool remote, const std::string& text, bool asName);
  // XYZ (NaN left or top, zoom 0: the viewer keeps its value).
  Destination(Core::Ptr core, bool remote, uint32_t pageNo, double left, double top, double zoom);
  Destination(std::shared_ptr<Page> page, double left, double top, double zoom);
  // Fit, or FitB with boundingBox.
  Destination(Core::Ptr core, bool remote, uint32_t pageNo, bool boundingBox);
  Destination(std::shared_ptr<Page> page, bool boundingBox);
  // FitH / FitBH (horizontal: the coordinate is top) or FitV / FitBV (left).
  Destination(Core::Ptr core, bool remote, uint32_t pageNo, double coordinate, bool horizontal, bool boundingBox);
  Destination(std::shared_ptr<Page> page, double coordinate, bool horizontal, bool boundingBox);
  // FitR.
  Destination(Core::Ptr core, bool remote, uint32_t pageNo, double left, double bottom, double right, double top);
  Destination(std::shared_ptr<Page> page, double left, double bottom, double right, double top);
  virtual ~Destination();
  Destination(const Destination&) = delete;
  Destination& operator=(const Destination&) = delete;

  // 0 for an explicit destination, 1 for a named one.
  int32_t IsNamed() const { return m_named ? 1 : 0; }
  bool IsRemote() const { return m_remote; }
  // "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" for a named destination.
  FitType GetExplicitType() const;
  // The name (GetName) or string (GetString) of a named destination, empty
  // for the other form; "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" for an
  // explicit destination.
  std::string GetName() const;
  std::string GetString() const;
  // The coordinates the fit type holds, as stored (NaN and 0 included);
  // "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" for one it does not hold. A local
  // named destination answers for the destination it resolves to.
  double GetLeft() const;
  double GetRight() const;
  double GetTop() const;
  double GetBottom() const;
  double GetZoom() const;

  // The explicit local destination the name resolves to (a name in /Dests, a
  // string in the name tree). "MUZ::ERR_WRONG_PARAM" for an explicit one;
  // the lookups' errors pass through.
  Ptr GetNamedDestination() const;
  // The target page, or empty when the destination names none.
  // "MUZ::ERR_OBJECT_NOT_FOUND" (number, count) beyond the last page.
  std::shared_ptr<Page> GetPage() const;
  // The 1-based target page number, 0 when the destination names none.
  // "MUZ::ERR_INCONSISTENCY" (object number, generation) for a page that is
  // no longer in the document.
  uint32_t GetPageNo() const;
  // GetPageNo, but false (and pageNo 0) instead of "MUZ::ERR_OBJECT_NOT_FOUND"
  // for a local name that neither /Dests nor the name tree holds.
  bool FindPageNo(uint32_t& pageNo) const;

  // Never equal: holders compare their pointers.
  bool operator==(const Destination&) const { return false; }
  bool operator!=(const Destination&) const { return true; }

  // New direct objects for writing the destination into a holder.
  // "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" for the wrong form or an empty text.
  virtual ADP::Memory::SwapablePtr<ADP::Destination> MakeADPObjectD() const;
  virtual ADP::Memory::SwapablePtr<ADP::Name> MakeADPObjectN() const;
  virtual ADP::Memory::SwapablePtr<ADP::ByteString> MakeADPObjectS() const;

  // The three "D" forms a holder stores: the array of an explicit
  // destination, else the name when GetName is not empty, else the string;
  // the other two come back empty. Errors as the writers above.
  void MakeADPObjects(ADP::Memory::SwapablePtr<ADP::Destination>& array, ADP::Memory::SwapablePtr<ADP::Name>& name,
                      ADP::Memory::SwapablePtr<ADP::ByteString>& bytes) const;

private:
  Destination(Core::Ptr core, bool remote);
  void SetPage(const std::shared_ptr<Page>& page);
  void CheckPageNo() const;
  double Coordinate(int which) const;

  Core::Ptr m_core;
  bool m_named = false;
  bool m_remote = false;
  ADP::Memory::SwapablePtr<ADP::Dictionary_Page> m_page;
  uint32_t m_pageNo = 0;
  FitType m_type = XYZ;
  double m_left;
  double m_right = 0;
  double m_top;
  double m_bottom = 0;
  double m_zoom = 0;
  std::string m_name;
  std::string m_bytes;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
