#pragma once
// A list box: a set of selected options (one unless MultiSelect is set).
#include "app/AcroForms/AcroFormField.h"
#include "pdf/dal/forms/ListBox.h"

#include <QPair>

namespace Brevanteclor {
namespace Vyk {

struct ListBoxOptionsData;

class ListBoxAcroForm : public AcroFormField {
  Q_OBJECT
public:
  enum ListBoxFlag : int { Sort = 0, MultiSelect = 1, DoNotSpellCheck = 2, CommitOnSelChange = 3 };

  ListBoxAcroForm(MUZ::DAL::ListBox::Ptr field, PdfDocument* document, std::shared_ptr<PdfPage> page,
                  QObject* parent);
  int GetType() const override { return ListBox; }
  void RenderImages(QVector<QImage>& images, qreal scaleX, qreal scaleY, qreal pixelsPerPointX,
                    qreal pixelsPerPointY) override {
    RenderLooks(images, scaleX, scaleY, pixelsPerPointX, pixelsPerPointY);
  }
  void RenderImages(QSize size, QVector<QImage>& images) override { RenderLooks(size, images); }

  bool GetFlag(ListBoxFlag flag) const;
  void GetOptions(QVector<QPair<QString, QString>>& options) const;
  // Option indices in the library's order.
  QVector<int> GetSelection() const;
  // The default selection (DV), in the library's order.
  QVector<int> GetDefaultSelection() const;
  void SetSelection(const QVector<int>& selection);
  // Replaces the options, the default selection (the entries marked
  // selected), Sort and MultiSelect together. Options are stored in the
  // given order and sorted afterwards when the data asks for it; the
  // library resets the value to the new default.
  void SetOptions(const ListBoxOptionsData& data);

private:
  MUZ::DAL::ListBox::Ptr m_list;
};
typedef std::shared_ptr<ListBoxAcroForm> ListBoxAcroFormPtr;

} // namespace Vyk
} // namespace Brevanteclor
