#pragma once
// Turns the requests to end that arrive as signals (SIGTERM when the session ends or a service
// manager stops the program, SIGHUP when its terminal goes away, SIGINT from Ctrl+C) into a
// signal on the event loop, so the program can leave the orderly way: the mouse is told, the
// threads stop and the single-instance socket is removed. Without it such a signal ends the
// process on the spot.
//
// The handler only writes the signal's number into a socket pair; the event loop reads it.
// One watcher at a time: a second one installs nothing.

#include <QObject>
#include <csignal>

class QSocketNotifier;

namespace tarvosk {

class TerminationWatcher : public QObject {
  Q_OBJECT

 public:
  explicit TerminationWatcher(QObject* parent = nullptr);
  // Puts back the handlers that were there before.
  ~TerminationWatcher() override;

  // True when the handlers are installed (false for a second watcher, or when the socket pair
  // could not be made; the signals then keep their usual effect).
  bool isWatching() const { return m_notifier != nullptr; }

 Q_SIGNALS:
  // SIGTERM, SIGHUP or SIGINT arrived; `signalNumber` says which.
  void terminationRequested(int signalNumber);

 private:
  void readSignals();

  int m_fds[2] = {-1, -1};
  QSocketNotifier* m_notifier = nullptr;
  struct sigaction m_previous[3] = {};
};

}  // namespace tarvosk
