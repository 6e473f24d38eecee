#include "app/Widgets/SvgPicture.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <QImage>
#include <QThread>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace Brevanteclor {
namespace Vyk {

namespace {

// The artwork ships as drawings and as their bitmaps (scale 1 asks for the
// bitmaps); a bitmap is drawn as it is, stretched to the target.
bool IsBitmap(const QString& path) { return !path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive); }

void Render(QPainter& painter, const QString& path, const QRectF& target) {
  if (IsBitmap(path)) {
    painter.drawImage(target, QImage(path));
    return;
  }
  QSvgRenderer renderer(path);
  if (renderer.isValid())
    renderer.render(&painter, target);
}

// Whether a picture drawn beforehand lands on the same pixels as the drawing
// itself: whole-pixel moves only, full opacity, ordinary composition.
bool Cacheable(const QPainter& painter, const QRect& target) {
  if (target.isEmpty() || !QCoreApplication::instance() ||
      QThread::currentThread() != QCoreApplication::instance()->thread())
    return false;
  const QTransform& t = painter.deviceTransform();
  if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
    return false;
  return painter.opacity() == 1.0 && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

QString CacheKey(const QSize& pixels, const QString& path) {
  return QStringLiteral("Vyk.SvgPicture:%1x%2:%3").arg(pixels.width()).arg(pixels.height()).arg(path);
}

bool DrawableSize(const QSize& pixels) {
  return !pixels.isEmpty() && pixels.width() <= 4096 && pixels.height() <= 4096;
}

// The hints a picture is drawn with on the worker; Draw takes a prepared
// picture only under a painter with these.
QPainter::RenderHints PreparedHints() {
  static const QPainter::RenderHints hints = []() {
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&probe);
    return painter.renderHints();
  }();
  return hints;
}

// Drawings asked for ahead of their first paint, drawn in order by one
// worker that ends when none is left (a later ask starts another). What is
// drawn waits here until Draw takes it; a bounded number is kept, and all
// go with the application object, whose end also stops the worker.
class Preparer {
public:
  static Preparer& Instance() {
    static Preparer* preparer = []() {
      auto* made = new Preparer;
      qAddPostRoutine(&Preparer::ShutDown);
      return made;
    }();
    return *preparer;
  }

  void Ask(const QString& key, const QString& path, const QSize& pixels) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_stopped || m_done.count(key) || m_busyKey == key)
      return;
    for (const Job& job : m_queue)
      if (job.key == key)
        return;
    if (m_queue.size() >= kMaxQueued)
      return;
    m_queue.push_back(Job{key, path, pixels});
    if (m_running)
      return;
    if (m_worker.joinable()) {
      // A worker that found nothing left and is ending.
      lock.unlock();
      m_worker.join();
      lock.lock();
    }
    m_running = true;
    m_worker = std::thread([this]() { Work(); });
  }

  // The prepared picture, waiting for it while the worker draws it; false
  // when it was not asked for or is still queued (taken off the queue: the
  // caller draws it).
  bool Take(const QString& key, QImage& picture) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&]() { return m_busyKey != key; });
    auto found = m_done.find(key);
    if (found == m_done.end()) {
      for (auto job = m_queue.begin(); job != m_queue.end(); ++job)
        if (job->key == key) {
          m_queue.erase(job);
          break;
        }
      return false;
    }
    picture = found->second;
    m_done.erase(found);
    return true;
  }

  void Finish() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&]() { return m_queue.empty() && m_busyKey.isEmpty(); });
  }

private:
  struct Job {
    QString key;
    QString path;
    QSize pixels;
  };
  static constexpr size_t kMaxQueued = 512;
  static constexpr size_t kMaxDone = 256;

  static void ShutDown() {
    Preparer& preparer = Instance();
    std::unique_lock<std::mutex> lock(preparer.m_mutex);
    preparer.m_stopped = true;
    preparer.m_queue.clear();
    lock.unlock();
    if (preparer.m_worker.joinable())
      preparer.m_worker.join();
    lock.lock();
    preparer.m_done.clear();
  }

  void Work() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_queue.empty() && !m_stopped) {
      const Job job = m_queue.front();
      m_queue.pop_front();
      m_busyKey = job.key;
      lock.unlock();
      QImage picture(job.pixels, QImage::Format_ARGB32_Premultiplied);
      bool drawn = false;
      if (!picture.isNull()) {
        picture.fill(Qt::transparent);
        QSvgRenderer renderer(job.path);
        if (renderer.isValid()) {
          QPainter inside(&picture);
          inside.setRenderHints(PreparedHints());
          renderer.render(&inside, QRectF(QPointF(0, 0), QSizeF(job.pixels)));
          drawn = true;
        }
      }
      lock.lock();
      m_busyKey.clear();
      if (drawn && m_done.size() < kMaxDone)
        m_done.emplace(job.key, picture);
      m_changed.notify_all();
    }
    m_running = false;
    m_changed.notify_all();
  }

  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<Job> m_queue;
  std::map<QString, QImage> m_done;
  QString m_busyKey;
  std::thread m_worker;
  bool m_running = false;
  bool m_stopped = false;
};

} // namespace

void SvgPicture::Prepare(const QString& path, const QSize& pixels) {
  if (path.isEmpty() || IsBitmap(path) || !DrawableSize(pixels) || !QCoreApplication::instance() ||
      QThread::currentThread() != QCoreApplication::instance()->thread())
    return;
  const QString key = CacheKey(pixels, path);
  QPixmap cached;
  if (QPixmapCache::find(key, &cached))
    return;
  PreparedHints();
  Preparer::Instance().Ask(key, path, pixels);
}

void SvgPicture::PrepareScaled(const QString& path, const QSize& size, qreal devicePixelRatio) {
  Prepare(path, QSize(static_cast<int>(std::lround(size.width() * devicePixelRatio)),
                      static_cast<int>(std::lround(size.height() * devicePixelRatio))));
}

void SvgPicture::FinishPreparing() { Preparer::Instance().Finish(); }

void SvgPicture::Draw(QPainter& painter, const QString& path, const QRect& target) {
  if (path.isEmpty())
    return;
  if (IsBitmap(path) || !Cacheable(painter, target)) {
    Render(painter, path, target);
    return;
  }
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const QSize pixels(static_cast<int>(std::lround(target.width() * ratio)),
                     static_cast<int>(std::lround(target.height() * ratio)));
  if (!DrawableSize(pixels)) {
    Render(painter, path, target);
    return;
  }
  const QString key = CacheKey(pixels, path);
  QPixmap picture;
  if (!QPixmapCache::find(key, &picture)) {
    QImage prepared;
    if (painter.renderHints() == PreparedHints() && Preparer::Instance().Take(key, prepared)) {
      picture = QPixmap::fromImage(std::move(prepared));
    } else {
      QSvgRenderer renderer(path);
      if (!renderer.isValid())
        return;
      picture = QPixmap(pixels);
      picture.fill(Qt::transparent);
      QPainter inside(&picture);
      inside.setRenderHints(painter.renderHints());
      renderer.render(&inside, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    picture.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, picture);
  }
  painter.drawPixmap(target.topLeft(), picture);
}

} // namespace Vyk
} // namespace Brevanteclor
