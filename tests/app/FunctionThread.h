#pragma once
// A Qt thread that runs a function from its own run(). QThread::create runs
// its function from inside std::call_once in libstdc++, an uninstrumented
// library's call the thread sanitizer build looks past whole: nothing the
// function does there is checked.
#include <QThread>

#include <functional>
#include <utility>

namespace AppTest {

class FunctionThread : public QThread {
public:
  explicit FunctionThread(std::function<void()> function) : m_function(std::move(function)) {}

protected:
  void run() override { m_function(); }

private:
  std::function<void()> m_function;
};

} // namespace AppTest
