// Tarvosk, the window. One instance per user: a second start brings the first one's window back
// and ends. With --simulate it runs against the built-in simulated mouse and opens the virtual
// mouse panel beside the window.

#include <QApplication>
#include <QScreen>
#include <algorithm>
#include <cstdio>

#include "app/app_context.h"
#include "app/command_line.h"
#include "app/device_monitor.h"
#include "app/main_window.h"
#include "app/popup_layer.h"
#include "app/sim_panel.h"
#include "app/single_instance.h"
#include "app/sleep_watcher.h"
#include "app/termination_watcher.h"
#include "widgets/about_version.h"
#include "window/popup_placement.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(tarvosk::programName());
  QApplication::setApplicationVersion(tarvosk::programVersion());
  QApplication::setDesktopFileName(QStringLiteral("org.tarvosk.Tarvosk"));
  // The window hides to the tray; closing the last visible window must not end the program.
  QApplication::setQuitOnLastWindowClosed(false);

  const tarvosk::CommandLine options = tarvosk::CommandLine::parse(QCoreApplication::arguments());
  switch (options.outcome) {
    case tarvosk::CommandLine::Outcome::Help:
    case tarvosk::CommandLine::Outcome::Version: std::printf("%s\n", options.text.toLocal8Bit().constData()); return 0;
    case tarvosk::CommandLine::Outcome::Error:
      std::fprintf(stderr, "tarvosk: %s\n", options.text.toLocal8Bit().constData());
      return options.exitCode();
    case tarvosk::CommandLine::Outcome::Run: break;
  }

  tarvosk::SingleInstance instance;
  if (!instance.tryBecomePrimary()) return 0;  // the running instance shows itself

  tarvosk::WindowOptions windowOptions;
  if (!options.skinsDir.isEmpty()) windowOptions.skinsFolder = options.skinsDir.toStdString();
  windowOptions.simulate = options.simulate;
  windowOptions.simulatedMouse = options.simulatedMouse;
  if (!options.dumpMemoryFile.isEmpty()) windowOptions.dumpMemory = options.dumpMemoryFile.toStdString();
  windowOptions.commandLine = options.rawCommandLine.toStdString();

  tarvosk::AppContext context(windowOptions);
  tarvosk::COrvik_VOrozoDlg window(context);
  QObject::connect(&instance, &tarvosk::SingleInstance::showRequested, &window,
                   &tarvosk::COrvik_VOrozoDlg::showAndRestore);
  if (!window.initialise()) return 0;  // the user has been told why
  window.setPopupPresenter(tarvosk::makePopupLayer(window, context));
  // The end of the session (SIGTERM), a closed terminal (SIGHUP) and Ctrl+C leave the way the
  // quit command does.
  tarvosk::TerminationWatcher termination;
  QObject::connect(&termination, &tarvosk::TerminationWatcher::terminationRequested, &window,
                   &tarvosk::COrvik_VOrozoDlg::leaveProgram);

  tarvosk::SleepWatcher sleep;
  QObject::connect(&sleep, &tarvosk::SleepWatcher::resumed, &window, &tarvosk::COrvik_VOrozoDlg::resumedFromSleep);
  tarvosk::DeviceMonitor devices;
  QObject::connect(&devices, &tarvosk::DeviceMonitor::arrived, &window, &tarvosk::COrvik_VOrozoDlg::deviceArrived);
  QObject::connect(&devices, &tarvosk::DeviceMonitor::removed, &window, &tarvosk::COrvik_VOrozoDlg::deviceRemoved);
  if (!options.simulate) devices.start();

  std::unique_ptr<tarvosk::SimPanel> panel;
  if (context.simulatedMouse) {
    panel = std::make_unique<tarvosk::SimPanel>(*context.simulatedMouse);
    QObject::connect(panel.get(), &tarvosk::SimPanel::unplugged, &window,
                     [&window, &context] { window.deviceRemoved(QString::fromStdString(context.device.devicePath)); });
    std::fprintf(stderr, "tarvosk: running against the simulated mouse; the virtual mouse panel drives it.\n");
  }

  if (window.startMinimised()) {
    window.hideToTray();
  } else {
    window.show();
  }
  if (panel) {
    // Beside the window, right of it or else left of it; every button of the panel stays on the
    // screen (core/window/popup_placement.h).
    panel->adjustSize();
    constexpr int kGap = 16;
    const QRect screen = window.screen() ? window.screen()->availableGeometry() : QRect();
    const QRect frame = window.frameGeometry();
    const tarvosk::SidePanelPlacement at =
        tarvosk::placeSidePanel({frame.x(), frame.y(), frame.width(), frame.height()}, panel->frameGeometry().width(),
                                panel->frameGeometry().height(),
                                {screen.x(), screen.y(), screen.width(), screen.height()}, kGap, window.isVisible());
    if (at.window != tarvosk::ScreenPoint{frame.x(), frame.y()}) window.move(at.window.x, at.window.y);
    panel->move(at.panel.x, at.panel.y);
    panel->show();
  }
  return QApplication::exec();
}
