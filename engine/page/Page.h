#pragma once
// The engine page: its number in its document, sizes in the three
// coordinate spaces, rotation, selections, the search cache and, in template
// mode, the shared data of its page range. Drawing belongs to the page kind
// (CreateDraw).
#include "common/RightAngles.h"
#include "common/SimpleMatrix.h"
#include "common/Size.h"
#include "engine/page/Spaces.h"

#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class CSData;
class Document;
class Draw;

class Page {
public:
  // The search cache: the hits of one query with its flags.
  struct POIs {
    std::vector<UnrotatedRect> hits;
    std::wstring query;
    bool matchCase = false;
    bool wholeWords = false;
    bool contentOrder = false;
    std::wstring delimiters = L" ,.:;<>{}[]()-";
  };

  // A page of document, numbered from 1: "WRT::wrongParam" for a null
  // document, then for number 0. Its size and rotation come from the page
  // kind (SetGeometry).
  Page(Document* document, PageNo no);
  // A page made outside a document (probes, tests): number 1, no document.
  // width, height: unrotated, in points; rotation clockwise, a multiple of 90.
  Page(double width, double height, int rotation);
  virtual ~Page();
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  // A new drawing device for this page.
  virtual std::shared_ptr<Draw> CreateDraw() const = 0;

  Document* GetDocument() const { return m_document; }
  PageNo GetNo() const { return m_no; }
  // Renumbering: the number moves by delta; "WRT::wrongParam" (number
  // unchanged) when it would leave 1..4294967295.
  void ShiftNo(int64_t delta);

  void GetUnrotatedSize(double& width, double& height) const;
  // (w, h) unrotated; turned by the declared rotation; turned by the current one.
  KOB::Size<UnrotatedSpace> GetUnrotatedSize() const;
  KOB::Size<OriginalSpace> GetOriginalSize() const;
  KOB::Size<Space> GetSize() const;
  double GetWidth() const { return GetSize().width; }
  UnrotatedRect GetUnrotatedRect() const;
  // (0, 0, width, height) as displayed.
  RectAlt GetRect() const;
  double GetHeight() const { return GetRect().GetHeight(); }
  KOB::RightAnglesDegs GetRotation() const { return m_rotation; }
  KOB::RightAnglesDegs GetBaseRotation() const { return m_baseRotation; }
  // A user rotation: token descriptions go, and hits found in reading order too.
  void Rotate(const KOB::RightAnglesDegs& rotation);
  void ResetRotation();
  KOB::SimpleMatrix<UnrotatedSpace, Space> GetMatrix() const;
  KOB::SimpleMatrix<Space, UnrotatedSpace> GetInverseMatrix() const;
  // Between the page as it declares itself and as it is shown now.
  KOB::SimpleMatrix<OriginalSpace, Space> GetOriginalMatrix() const;
  KOB::SimpleMatrix<Space, OriginalSpace> GetInvertedOriginalMatrix() const;

  // Selections are not used in template mode: all but IsSelected and
  // HasSelections refuse with "WRT::operationNotAvailable" while the page's
  // document is in template mode.
  bool HasSelections() const { return !m_selections.empty(); }
  bool IsSelected() const { return !m_selections.empty(); }
  // The whole page, unrotated, as the one selection.
  void Select();
  void ClearSelections();
  Selections GetSelections() const;
  void SetSelections(const Selections& selections);
  // For the document's rescaling of selections.
  Selections& GetSelectionsRef() { return m_selections; }

  POIs& GetPOIs() { return m_pois; }
  const POIs& GetPOIs() const { return m_pois; }
  void ResetPOIs() { m_pois = POIs(); }
  // Template mode: the data of the page's range (shared by its pages), empty
  // outside template mode, and the page's own row-line state.
  const std::shared_ptr<CSData>& GetCSData() const { return m_csData; }
  void SetCSData(std::shared_ptr<CSData> data) { m_csData = std::move(data); }
  // Empties the automatic row lines (not computed) and the disabled custom ones.
  void ResetRowLines();
  // Outside template mode: "WRT::operationNotAvailable".
  void ClearHorLinesAutoPage();
  std::vector<double>& GetAutoRowLines() { return m_autoRowLines; }
  bool AreAutoRowLinesComputed() const { return m_autoRowLinesComputed; }
  void SetAutoRowLinesComputed(bool computed) { m_autoRowLinesComputed = computed; }
  std::vector<double>& GetDisabledCustRowLines() { return m_disabledCustRowLines; }
  size_t GetTablesNum() const;
  // The table's band across the page, unrotated.
  UnrotatedRect GetTableRectRaw(size_t table) const;
  // The range's tables on this page in display space, a table that continues
  // the one before it joined to it.
  Selections CSToSelections() const;
  // In template mode the range's flag; outside it true.
  bool IsRotationEnabled() const;
  std::wstring GetTSName(size_t table) const;

  // Set by the page drawer once the page's text direction has been looked at:
  // no automatic turn after that.
  bool IsOrientationSettled() const { return m_orientationSettled; }
  void SetOrientationSettled(bool settled) { m_orientationSettled = settled; }
  // The rotation differs from the base rotation by a turn of the engine's or the user's.
  bool IsRotated() const { return m_rotation != m_baseRotation; }

  // Drops cached token descriptions; counted so that a caller can see it.
  void ResetTokenInfos() { ++m_tokenInfoResets; }
  unsigned GetTokenInfoResets() const { return m_tokenInfoResets; }

protected:
  // For pages whose size is known only after the base is made; both
  // rotations become the given one.
  void SetGeometry(double width, double height, int rotation);

private:
  void CheckNotTemplateMode() const;

  Document* m_document = nullptr;
  PageNo m_no = 1;
  double m_width;
  double m_height;
  KOB::RightAnglesDegs m_rotation;
  KOB::RightAnglesDegs m_baseRotation;
  Selections m_selections;
  POIs m_pois;
  unsigned m_tokenInfoResets = 0;
  bool m_orientationSettled = false;
  std::shared_ptr<CSData> m_csData;
  std::vector<double> m_autoRowLines;
  bool m_autoRowLinesComputed = false;
  std::vector<double> m_disabledCustRowLines;
};

} // namespace WRT
} // namespace Brevanteclor
