#include "wiederherstellung/hintergrund.h"

namespace wiederherstellung {

Hintergrund::Hintergrund() : thread_([this] { Schleife(); }) {}

Hintergrund::~Hintergrund() {
  {
    std::lock_guard sperre(mutex_);
    ende_ = true;
  }
  neu_.notify_all();
  thread_.join();
}

void Hintergrund::Auftrag(std::function<void()> arbeit) {
  {
    std::lock_guard sperre(mutex_);
    aufträge_.push_back(std::move(arbeit));
  }
  neu_.notify_one();
}

void Hintergrund::Warten() {
  std::unique_lock sperre(mutex_);
  fertig_.wait(sperre, [this] { return aufträge_.empty() && !läuft_; });
}

void Hintergrund::Schleife() {
  std::unique_lock sperre(mutex_);
  for (;;) {
    neu_.wait(sperre, [this] { return ende_ || !aufträge_.empty(); });
    if (aufträge_.empty()) return;  // ending, and nothing left to do
    std::function<void()> arbeit = std::move(aufträge_.front());
    aufträge_.pop_front();
    läuft_ = true;
    sperre.unlock();
    try {
      arbeit();
    } catch (...) {
      // A job that fails tells its owner itself; the thread goes on with the next one.
    }
    sperre.lock();
    läuft_ = false;
    if (aufträge_.empty()) fertig_.notify_all();
  }
}

}  // namespace wiederherstellung
