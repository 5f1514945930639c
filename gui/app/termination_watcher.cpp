/*
 * Routes SIGTERM, SIGHUP and SIGINT through a non-blocking Unix socket pair. The handler writes
 * each signal's number as one byte to the write end. A read notifier on the other end drains those
 * bytes on the event loop and emits terminationRequested once per byte. The file-scope write
 * descriptor is what the handler uses, and while it is set a later watcher installs nothing. The
 * destructor restores the earlier handlers before clearing it and closing both ends.
 */
#include "app/termination_watcher.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QtDebug>
#include <cerrno>

namespace tarvosk {

namespace {

constexpr int kWatchedSignals[3] = {SIGTERM, SIGHUP, SIGINT};

// The write end of the watcher's socket pair, for the handler; -1 while no watcher is installed.
volatile sig_atomic_t g_writeFd = -1;

extern "C" void forwardSignal(int signalNumber) {
  // errno is saved and put back because the write may change it under the code the signal
  // interrupted.
  const int savedErrno = errno;
  const unsigned char number = static_cast<unsigned char>(signalNumber);
  // A full pipe drops the byte: one pending request to end is as good as several.
  [[maybe_unused]] const ssize_t written = ::write(g_writeFd, &number, 1);
  errno = savedErrno;
}

}  // namespace

TerminationWatcher::TerminationWatcher(QObject* parent) : QObject(parent) {
  if (g_writeFd != -1) return;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, m_fds) != 0) {
    qWarning().noquote() << "Tarvosk: cannot watch for SIGTERM:" << qt_error_string(errno);
    m_fds[0] = m_fds[1] = -1;
    return;
  }
  g_writeFd = m_fds[1];
  m_notifier = new QSocketNotifier(m_fds[0], QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, &TerminationWatcher::readSignals);

  struct sigaction action = {};
  action.sa_handler = forwardSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < 3; ++i) ::sigaction(kWatchedSignals[i], &action, &m_previous[i]);
}

TerminationWatcher::~TerminationWatcher() {
  if (!m_notifier) return;
  for (int i = 0; i < 3; ++i) ::sigaction(kWatchedSignals[i], &m_previous[i], nullptr);
  g_writeFd = -1;
  ::close(m_fds[0]);
  ::close(m_fds[1]);
}

void TerminationWatcher::readSignals() {
  unsigned char numbers[16];
  ssize_t count;
  // The socket is non-blocking, so the loop stops once no bytes are left instead of waiting for
  // more.
  while ((count = ::read(m_fds[0], numbers, sizeof numbers)) > 0) {
    for (ssize_t i = 0; i < count; ++i) Q_EMIT terminationRequested(numbers[i]);
  }
}

}  // namespace tarvosk
