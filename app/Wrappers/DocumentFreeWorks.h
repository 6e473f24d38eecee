#pragma once
// Work on a document that the window's thread does once the library lock is
// free: at once when it is; otherwise the renderer is asked to give way after
// the page it is drawing and the works are tried again shortly, so that the
// window never waits for a page being drawn. Works run in the order given;
// one whose context has gone meanwhile is dropped. The works hold the engine
// document's lock too, taken first: a work that reads the engine's pages
// takes it, and taken after the library lock it would wait, holding the
// library, for a copy that holds the engine and waits for the library.
#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>
#include <utility>

namespace Brevanteclor {
namespace Vyk {

class ConversionDocument;

class DocumentFreeWorks : public QObject {
  Q_OBJECT
public:
  // The document is the Qt parent.
  explicit DocumentFreeWorks(ConversionDocument* document);
  ~DocumentFreeWorks() override;

  void Add(QObject* context, std::function<void()> work);
  // Some work of the context (any context for null) is still waiting.
  bool IsWaiting(const QObject* context = nullptr) const;

signals:
  // The waiting works have run after the lock was waited for.
  void Ran();

private:
  void Run();
  void DropGone();
  void Release();

  ConversionDocument* m_document;
  std::deque<std::pair<QPointer<QObject>, std::function<void()>>> m_works;
  bool m_holdingRenderer = false;
  bool m_running = false;
};

} // namespace Vyk
} // namespace Brevanteclor
