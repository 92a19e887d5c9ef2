#pragma once
// One thread that does file work in the order it was given, away from the window thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace wiederherstellung {

class Hintergrund {
 public:
  Hintergrund();
  // Does everything given so far, then ends the thread.
  ~Hintergrund();
  Hintergrund(const Hintergrund&) = delete;
  Hintergrund& operator=(const Hintergrund&) = delete;

  // Runs arbeit on the thread after everything given before it.
  void Auftrag(std::function<void()> arbeit);
  // Returns once everything given so far is done.
  void Warten();

 private:
  void Schleife();

  std::mutex mutex_;
  std::condition_variable neu_, fertig_;
  std::deque<std::function<void()>> aufträge_;
  bool läuft_ = false;  // a job is being done
  bool ende_ = false;
  std::thread thread_;
};

}  // namespace wiederherstellung
