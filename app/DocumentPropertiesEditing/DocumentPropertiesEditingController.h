#pragma once
// Shows the document information of the current PDF view, read-only.
#include <QObject>

class QWidget;

namespace Brevanteclor {
namespace Vyk {

class MainDocView;

class DocumentPropertiesEditingController : public QObject {
  Q_OBJECT
public:
  DocumentPropertiesEditingController(QWidget* dialogParent, QObject* parent);
  // The current view when it shows a PDF document, otherwise null.
  void SetMainDocView(MainDocView* view) { m_view = view; }
  MainDocView* GetMainDocView() const { return m_view; }

public slots:
  void DoPropertiesEditing();

private:
  MainDocView* m_view = nullptr;
  QWidget* m_dialogParent;
};

} // namespace Vyk
} // namespace Brevanteclor
